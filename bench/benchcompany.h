#pragma once

#include "core/prompter.h"
#include "core/tfsdm.h"
#include "support/throwawaydb.h"

#include <QTemporaryDir>

namespace morvena::bench {

// A fresh database on one engine with every table, and the shared data
// module over it; questions are answered "yes" and nothing is shown.
class BenchDatabase {
public:
    explicit BenchDatabase(Engine engine);
    // False when the database could not be opened.
    bool ok() const { return ok_; }
    TFSDM& sdm() { return sdm_; }

private:
    test::TestDatabase db_;
    QTemporaryDir home_;
    SilentPrompter prompter_{true};
    TFSDM sdm_;
    bool ok_ = false;
};

// A company of 2024 with `employees` active cards paid in March: gross
// monthly, net monthly and daily wages across the tariff, standing meal and
// union-fee additions, a few US-dollar wages, mid-month joiners and leavers.
// Returns the parameter record's number.
int insertBenchCompany(TFSDM& sdm, int employees);

// The bench company with March 2024 active and the currency rates
// installed; returns the parameter record's number.
int openBenchMonth(TFSDM& sdm, int employees);

// Google Benchmark's run of the registered benchmarks, once the program's
// application object exists; offscreenPlatform() first where one draws.
int runBenchmarks(int argc, char** argv);
void offscreenPlatform();

}  // namespace morvena::bench
