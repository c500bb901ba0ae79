// The anonymizer's properties (fuzz/AnonymizerProperty.h) over generated recordings whose
// patient name and id appear only in their patient records and tails, and over the seed
// recordings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fuzz/AnonymizerProperty.h"
#include "fuzz/RecordingSeeds.h"
#include "testing/RecordingFileBuilder.h"
#include "testing/TempDir.h"

namespace {

namespace fs = std::filesystem;
using vora::fuzz::AnonymizerRun;
using vora::fuzz::CheckAnonymizerRun;
using vora::format::RecordId;

class AnonymizerProperty : public ::testing::Test {
  protected:
    void SetUp() override { fs::create_directory(dir_.Path() / "out"); }
    AnonymizerRun Prepare(const std::vector<uint8_t>& bytes) {
        AnonymizerRun run;
        run.input = bytes;
        run.inputPath = dir_.Write("in.vor", bytes);
        run.outputPath = dir_.File("out/out.vor");
        fs::remove(run.outputPath);
        run.folderBefore = vora::fuzz::FolderNames(dir_.File("out"));
        return run;
    }
    AnonymizerRun Anonymize(const std::vector<uint8_t>& bytes) {
        AnonymizerRun run = Prepare(bytes);
        run.outcome = AnonymizeToFile(run.inputPath, run.outputPath);
        return run;
    }
    vora::testing::TempDir dir_{"vora-anon-prop"};
};

TEST_F(AnonymizerProperty, HoldsOverGeneratedRecordings) {
    int anonymized = 0;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        const AnonymizerRun run = Anonymize(vora::fuzz::RandomRecording(seed));
        EXPECT_EQ(CheckAnonymizerRun(run), "");
        if (run.outcome.Succeeded()) {
            // The generator keeps the patient texts unique, so the leak check applied.
            ASSERT_FALSE(vora::fuzz::PatientBytesOccurElsewhere(run.inputPath));
            ++anonymized;
        }
    }
    // Most generated files are accepted (the anonymizer refuses header version 5).
    EXPECT_GT(anonymized, 200);
}

TEST_F(AnonymizerProperty, HoldsOverTheSeedRecordings) {
    for (const auto& seed : vora::fuzz::SeedRecordings()) {
        SCOPED_TRACE(seed.name);
        EXPECT_EQ(CheckAnonymizerRun(Anonymize(seed.bytes)), "");
    }
}

TEST_F(AnonymizerProperty, TheCheckCatchesACopyThatKeepsThePatientData) {
    // A run that "succeeds" by copying its input must be caught, so the checks above
    // cannot pass by testing nothing.
    for (const auto& seed : vora::fuzz::SeedRecordings()) {
        if (seed.name != "v6_patient_tails.vor")
            continue;
        AnonymizerRun run = Prepare(seed.bytes);
        fs::copy_file(run.inputPath, run.outputPath);
        run.outcome = AnonymizeOutcome{};
        EXPECT_NE(CheckAnonymizerRun(run), "");
        return;
    }
    FAIL() << "seed missing";
}

TEST_F(AnonymizerProperty, TheLeakCheckSeesAPatientTextOutsideItsRecords) {
    // A real output with the name copied into a record that is kept (0x62) afterwards.
    vora::testing::RecordingFileBuilder b;
    b.PatientText(RecordId::PatientDataName, vora::fuzz::kSecretName).UA(1).UA(2);
    AnonymizerRun run = Anonymize(b.Bytes());
    ASSERT_EQ(CheckAnonymizerRun(run), "");
    const std::string name = vora::fuzz::kSecretName;
    std::ofstream(run.outputPath, std::ios::binary | std::ios::app)
        << char(0x62) << char(name.size()) << name;
    EXPECT_EQ(CheckAnonymizerRun(run), "a patient name or id reached the output");
}

}  // namespace
