/*
 * Keeps the table filled by DATABUILDER_PRODUCER registrations and hands out copies sorted by
 * name.
 */
#include "DataSink.h"

#include <algorithm>
#include <cstring>

namespace databuilder
{

namespace
{
std::vector<RegisteredProducer>& producerTable()
{
    // A function-local static is built on first use, so registrations that run during static
    // initialisation of other files never meet an unconstructed table.
    static std::vector<RegisteredProducer> table;
    return table;
}
} // namespace

ProducerRegistration::ProducerRegistration(const char* name, Producer producer)
{
    producerTable().push_back({name, producer});
}

std::vector<RegisteredProducer> registeredProducers()
{
    std::vector<RegisteredProducer> out = producerTable();
    std::sort(out.begin(), out.end(),
              [](const RegisteredProducer& a, const RegisteredProducer& b)
              { return std::strcmp(a.name, b.name) < 0; });
    return out;
}

} // namespace databuilder
