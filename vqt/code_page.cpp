#include "code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "unicode_form.h"

namespace vqt {
namespace {

constexpr const char* kCodePage = "CP437";
constexpr const char* kCodePageTransliterating = "CP437//TRANSLIT";
constexpr const char* kUtf8 = "UTF-8";

class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(::iconv_open(to, from)) {
    if (handle_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("iconv cannot convert to ") + to);
  }
  ~Converter() { ::iconv_close(handle_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // The whole of `input` converted; false when a character cannot be.
  bool convert(std::string_view input, std::string& output) {
    ::iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    output.clear();
    char buffer[256];
    while (inLeft > 0) {
      char* out = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t result = ::iconv(handle_, &in, &inLeft, &out, &outLeft);
      output.append(buffer, static_cast<std::size_t>(out - buffer));
      if (result == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
    }
    return true;
  }

 private:
  iconv_t handle_;
};

std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

bool isUtf8WithMultibyte(std::string_view text) {
  bool multibyte = false;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = sequenceLength(static_cast<unsigned char>(text[at]));
    if (length == 0 || at + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return false;
    }
    multibyte = multibyte || length > 1;
    at += length;
  }
  if (!multibyte) return false;
  std::string ignored;
  return Converter("UTF-32LE", kUtf8).convert(text, ignored);  // rejects overlong forms and surrogates
}

CodePageText utf8ToCodePage(std::string_view text) {
  Converter exact(kCodePage, kUtf8);
  Converter transliterating(kCodePageTransliterating, kUtf8);
  CodePageText result;
  std::string converted;
  // One character at a time, so that each one with no form can be named.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = std::max<std::size_t>(1, sequenceLength(static_cast<unsigned char>(text[at])));
    const std::string_view character = text.substr(at, length);
    at += length;
    std::string base;
    if (exact.convert(character, converted)) {
      result.bytes += converted;
    } else if (base = withoutAccents(character); base != character && exact.convert(base, converted)) {
      // A letter with an accent the code page lacks: the letter alone ("Á" as "A").
      result.bytes += converted;
      result.transliterated.push_back({std::string(character), converted});
    } else if (transliterating.convert(character, converted) && !converted.empty() && converted != "?") {
      result.bytes += converted;
      result.transliterated.push_back({std::string(character), converted});
    } else {
      result.bytes += '?';
      result.untranslatable.emplace_back(character);
    }
  }
  return result;
}

std::string codePageToUtf8(std::string_view bytes) {
  Converter converter(kUtf8, kCodePage);
  std::string out;
  converter.convert(bytes, out);
  return out;
}

}  // namespace vqt
