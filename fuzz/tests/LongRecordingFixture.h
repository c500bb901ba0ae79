#pragma once
// A fixture for runs of the programs as child processes: a private folder holding in.vor,
// a recording of about 60 KB with a patient name and a file tail, long enough for a fault
// to strike well inside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/RecordingFileBuilder.h"
#include "testing/TempDir.h"

class LongRecordingFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        vora::testing::RecordingFileBuilder b;
        b.PatientText(vora::format::RecordId::PatientDataName, "Jane Roe");
        for (int i = 0; i < 20000; ++i)
            b.UA(uint8_t(i % 100)).Byte(vora::format::RecordId::US1QBar, 2);
        b.Tail({2, 10000000, "Jane Roe", "", 10000000});
        b.WriteFile(input_);
        inputBytes_ = vora::testing::ReadFileText(input_);
        ASSERT_GT(inputBytes_.size(), 50000u);
    }

    // The preload library takes the place of the system's read and write; the
    // sanitizer runtime then no longer comes first, which it must be told.
    static std::vector<std::string> FaultEnv(std::vector<std::string> env) {
        env.push_back("LD_PRELOAD=" VORA_FAULTIO_LIBRARY);
        env.push_back("ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=1");
        return env;
    }

    // A write limit at which everything of the anonymized copy but its new tail fits: the
    // copy is 4 bytes longer than the input before its tail of 35 bytes.
    std::string TailFaultOffset() const { return std::to_string(inputBytes_.size() + 20); }

    vora::testing::TempDir dir_{"vora-fault"};
    const std::string input_ = dir_.File("in.vor");
    std::string inputBytes_;
};
