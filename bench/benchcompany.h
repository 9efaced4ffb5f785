#pragma once

namespace morvena {
class TFSDM;
}

namespace morvena::bench {

// A company of 2024 with `employees` active cards paid in March: gross
// monthly, net monthly and daily wages across the tariff, standing meal and
// union-fee additions, a few US-dollar wages, mid-month joiners and leavers.
// Returns the parameter record's number.
int insertBenchCompany(TFSDM& sdm, int employees);

}  // namespace morvena::bench
