#pragma once
// The texts of the input module; %s stands for the file's path.
namespace vora::input::strings {

inline constexpr char kModuleName[] = "Inmora";
inline constexpr char kTypeNotRecognized[] = "File type not recognized.";
inline constexpr char kTypeNotSupported[] = "File type not supported.";
inline constexpr char kFileNotFound[] = "File %s not found.";
inline constexpr char kErrorReading[] = "Error reading file %s.";

}  // namespace vora::input::strings
