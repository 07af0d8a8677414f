// The formatter of format texts from data: each conversion is read and rendered here, with
// std::to_chars for numbers, so neither the text nor its arguments ever reach printf.
#include "core/safe_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <system_error>

#include "core/number_text.h"

namespace qm {

namespace {

// Widths and precisions have at most this many digits; longer ones make a conversion literal.
constexpr std::size_t kMaxSpecDigits = 2;

struct Spec {
  bool left = false;   // '-'
  bool zero = false;   // '0'
  bool plus = false;   // '+'
  bool space = false;  // ' '
  int width = 0;
  int precision = -1;  // -1: none given
  char conversion = 0;
};

bool IsIntegerConversion(char c) {
  return c == 'd' || c == 'i';
}
bool IsFloatConversion(char c) {
  return c == 'f' || c == 'F' || c == 'e' || c == 'E' || c == 'g' || c == 'G';
}

// Reads the conversion that starts after the '%' at `i`; moves `i` past what it read. Nothing when
// what was read is not a supported conversion (it is then copied literally).
std::optional<Spec> ReadSpec(std::string_view format, std::size_t& i) {
  Spec spec;
  for (; i < format.size(); ++i) {
    char c = format[i];
    if (c == '-') {
      spec.left = true;
    } else if (c == '0') {
      spec.zero = true;
    } else if (c == '+') {
      spec.plus = true;
    } else if (c == ' ') {
      spec.space = true;
    } else if (c != '#') {
      break;
    }
  }
  auto read_digits = [&](int& into) {
    std::size_t start = i;
    int value = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
      if (i - start < kMaxSpecDigits) value = value * 10 + (format[i] - '0');
      ++i;
    }
    into = value;
    return i - start <= kMaxSpecDigits;
  };
  bool ok = read_digits(spec.width);
  if (i < format.size() && format[i] == '.') {
    ++i;
    ok = read_digits(spec.precision) && ok;
  }
  if (i >= format.size()) return std::nullopt;
  spec.conversion = format[i++];
  if (!ok) return std::nullopt;
  if (!IsIntegerConversion(spec.conversion) && !IsFloatConversion(spec.conversion) &&
      spec.conversion != 's') {
    return std::nullopt;
  }
  return spec;
}

// Pads a rendered conversion to the width: spaces before it (after it when left-justified), or
// zeros after its sign when zero-padding applies.
void AppendPadded(std::string& out, std::string_view sign, std::string_view body, const Spec& spec,
                  bool zero_pad) {
  std::size_t length = sign.size() + body.size();
  std::size_t pad = static_cast<std::size_t>(spec.width) > length ? spec.width - length : 0;
  if (spec.left) {
    out.append(sign).append(body).append(pad, ' ');
  } else if (zero_pad && spec.zero) {
    out.append(sign).append(pad, '0').append(body);
  } else {
    out.append(pad, ' ').append(sign).append(body);
  }
}

void AppendText(std::string& out, std::string text, const Spec& spec) {
  if (spec.conversion == 's' && spec.precision >= 0 &&
      text.size() > static_cast<std::size_t>(spec.precision)) {
    std::size_t cut = spec.precision;
    // Never cut inside a UTF-8 character: step back over continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
  }
  AppendPadded(out, {}, text, spec, false);
}

std::string_view SignOf(bool negative, const Spec& spec) {
  if (negative) return "-";
  if (spec.plus) return "+";
  if (spec.space) return " ";
  return {};
}

void AppendNonFinite(std::string& out, double x, const Spec& spec) {
  bool upper = spec.conversion == 'F' || spec.conversion == 'E' || spec.conversion == 'G';
  std::string_view body = std::isnan(x) ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
  AppendPadded(out, SignOf(!std::isnan(x) && x < 0, spec), body, spec, false);
}

void AppendInteger(std::string& out, double x, const Spec& spec) {
  double t = std::trunc(x);
  char buf[512];
  char* end;
  double magnitude = std::fabs(t);
  if (magnitude < 9.0e18) {
    end = std::to_chars(buf, buf + sizeof buf, static_cast<uint64_t>(magnitude)).ptr;
  } else {
    end = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, 0).ptr;
  }
  std::string digits(buf, end);
  if (spec.precision > 0 && digits.size() < static_cast<std::size_t>(spec.precision)) {
    digits.insert(0, spec.precision - digits.size(), '0');
  }
  AppendPadded(out, SignOf(t < 0, spec), digits, spec, spec.precision < 0);
}

void AppendFloat(std::string& out, double x, const Spec& spec) {
  std::chars_format form = std::chars_format::fixed;
  char c = spec.conversion;
  if (c == 'e' || c == 'E') form = std::chars_format::scientific;
  if (c == 'g' || c == 'G') form = std::chars_format::general;
  int precision = spec.precision < 0 ? 6 : spec.precision;
  // The longest text is a fixed 1e308 with a precision of 99: about 410 characters.
  char buf[512];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(x), form, precision);
  if (ec != std::errc()) {
    AppendText(out, FormatNumber14(x), spec);
    return;
  }
  if (c == 'F' || c == 'E' || c == 'G') {
    for (char* p = buf; p != end; ++p) {
      if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
    }
  }
  AppendPadded(out, SignOf(std::signbit(x), spec), std::string_view(buf, end - buf), spec, true);
}

// The number a number conversion formats: a number, or a string that reads as one.
std::optional<double> NumberOf(const Value& v) {
  if (v.IsNumber()) return v.AsNumber();
  if (v.IsString()) return ParseNumber(v.AsString());
  return std::nullopt;
}

void AppendConversion(std::string& out, const Spec& spec, const Value& arg) {
  if (spec.conversion == 's') {
    AppendText(out, ValueText(arg), spec);
    return;
  }
  std::optional<double> number = NumberOf(arg);
  if (!number) {
    Spec as_text = spec;
    as_text.precision = -1;
    AppendText(out, ValueText(arg), as_text);
  } else if (!std::isfinite(*number)) {
    AppendNonFinite(out, *number, spec);
  } else if (IsIntegerConversion(spec.conversion)) {
    AppendInteger(out, *number, spec);
  } else {
    AppendFloat(out, *number, spec);
  }
}

}  // namespace

std::string ValueText(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Nil:
      return "nil";
    case Value::Kind::Boolean:
      return v.AsBool() ? "true" : "false";
    case Value::Kind::Number:
      return FormatNumber14(v.AsNumber());
    case Value::Kind::String:
      return v.AsString();
    case Value::Kind::Table:
      return "table";
  }
  return {};
}

std::string SafeFormat(std::string_view format, const std::vector<Value>& args) {
  std::string out;
  out.reserve(format.size() + 16);
  std::size_t next_arg = 0;
  std::size_t i = 0;
  while (i < format.size()) {
    std::size_t percent = format.find('%', i);
    if (percent == std::string_view::npos) percent = format.size();
    out.append(format.substr(i, percent - i));
    i = percent;
    if (i >= format.size()) break;
    ++i;
    if (i < format.size() && format[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    std::optional<Spec> spec = ReadSpec(format, i);
    if (!spec) {
      out.append(format.substr(percent, i - percent));
      continue;
    }
    if (next_arg >= args.size()) {
      AppendPadded(out, {}, kMissingArgument, *spec, false);
      continue;
    }
    AppendConversion(out, *spec, args[next_arg++]);
  }
  return out;
}

}  // namespace qm
