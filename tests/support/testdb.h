#pragma once

#include "core/tfsdm.h"
#include "support/scriptedprompter.h"
#include "support/throwawaydb.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

namespace morvena::test {

std::string engineTestName(const ::testing::TestParamInfo<Engine>& info);

// An injected fault: a trigger named `name` before `event` ("INSERT",
// "UPDATE" or "DELETE") on `table` that refuses the row with "reddedildi"
// when `when` holds (NEW./OLD. columns), or with `skip` leaves the row
// untouched without an error.
void addFaultTrigger(Database& db, const QString& name, const QString& table, const QString& event, const QString& when,
                     bool skip = false);

// Base of database tests: a fresh database with the layout, a TFSDM on it
// with a scripted prompter, and an installation folder of its own.
class DbTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override;
    void TearDown() override;

    TMorvenaDB& db() { return sdm->DB(); }

    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<QTemporaryDir> home;
    ScriptedPrompter prompter;
    std::unique_ptr<TFSDM> sdm;
};

}  // namespace morvena::test

// Runs a parameterised suite on both engines.
#define MORVENA_ON_BOTH_ENGINES(Suite)                                                                           \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                                     \
                             ::testing::Values(::morvena::Engine::SQLite, ::morvena::Engine::PostgreSQL),        \
                             ::morvena::test::engineTestName)
