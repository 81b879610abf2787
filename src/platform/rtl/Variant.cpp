#include "platform/rtl/Variant.h"

#include <cmath>
#include <limits>

#include "platform/rtl/DecimalText.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace {

const char* TypeName(TVarType prType) {
  switch (prType) {
    case TVarType::Null: return "Null";
    case TVarType::Integer: return "Integer";
    case TVarType::Float: return "Double";
    case TVarType::Currency: return "Currency";
    case TVarType::String: return "String";
    case TVarType::DateTime: return "Date";
    case TVarType::Boolean: return "Boolean";
  }
  return "?";
}

[[noreturn]] void RaiseCast(TVarType prFrom, const char* prTo) {
  throw EConvertError(std::string("Não é possível converter variant do tipo (") + TypeName(prFrom) + ") para o tipo (" +
                      prTo + ")");
}

[[noreturn]] void RaiseText(const std::string& prText, const char* prWhat) {
  throw EConvertError("'" + prText + "' não é " + prWhat);
}

// Round half to even of a double into int64; out of range raises EOverflow.
int64_t RoundToInt64(double prValue) {
  double w = std::nearbyint(prValue);
  if (!(w >= -9223372036854775808.0 && w < 9223372036854775808.0))
    throw EOverflow("Estouro de capacidade na conversão para inteiro");
  return static_cast<int64_t>(w);
}

// "dd/mm/yyyy" optionally followed by " hh:nn" or " hh:nn:ss".
bool TextToDateTime(const std::string& prText, TDateTime& prValue) {
  std::string_view w = prText;
  while (!w.empty() && w.front() == ' ') w.remove_prefix(1);
  while (!w.empty() && w.back() == ' ') w.remove_suffix(1);
  size_t wSpace = w.find(' ');
  TDateTime wDate;
  if (!TryStrToDate(w.substr(0, wSpace), wDate)) return false;
  if (wSpace == std::string_view::npos) {
    prValue = wDate;
    return true;
  }
  std::string_view t = w.substr(wSpace + 1);
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  int wParts[3] = {0, 0, 0};
  int wCount = 0;
  while (wCount < 3) {
    size_t n = 0;
    int v = 0;
    while (n < t.size() && n < 2 && t[n] >= '0' && t[n] <= '9') v = v * 10 + (t[n++] - '0');
    if (n == 0) return false;
    wParts[wCount++] = v;
    t.remove_prefix(n);
    if (t.empty()) break;
    if (t.front() != ':') return false;
    t.remove_prefix(1);
  }
  if (!t.empty() || wCount < 2 || wParts[0] > 23 || wParts[1] > 59 || wParts[2] > 59) return false;
  double wTime = EncodeTime(wParts[0], wParts[1], wParts[2], 0).Value;
  prValue = TDateTime(wDate.Value < 0 ? wDate.Value - wTime : wDate.Value + wTime);
  return true;
}

bool IsNumeric(TVarType prType) {
  return prType == TVarType::Integer || prType == TVarType::Float || prType == TVarType::Currency;
}

}  // namespace

int64_t Variant::AsInt64Convertido() const {
  switch (VarType()) {
    case TVarType::Integer: return std::get<int64_t>(FData);
    case TVarType::Float: return RoundToInt64(std::get<double>(FData));
    case TVarType::Currency: {
      Currency w = RoundCurrency(std::get<Currency>(FData), 0);
      return w.Raw() / Currency::cScale;
    }
    case TVarType::String: {
      const std::string& s = std::get<std::string>(FData);
      TDecimalText wDecimal;
      int64_t wValue = 0;
      if (!ParseDecimalText(s, wDecimal)) RaiseText(s, "um número válido");
      if (!DecimalToScaled(wDecimal, 0, wValue)) throw EOverflow("Estouro de capacidade na conversão para inteiro");
      return wValue;
    }
    case TVarType::DateTime: return RoundToInt64(std::get<TDateTime>(FData).Value);
    case TVarType::Boolean: return std::get<bool>(FData) ? 1 : 0;
    case TVarType::Null: break;
  }
  RaiseCast(VarType(), "Int64");
}

int Variant::AsIntegerConvertido() const {
  int64_t w = AsInt64();
  if (w > std::numeric_limits<int>::max() || w < std::numeric_limits<int>::min())
    throw EOverflow("Estouro de capacidade na conversão para inteiro");
  return static_cast<int>(w);
}

double Variant::AsFloat() const {
  switch (VarType()) {
    case TVarType::Integer: return static_cast<double>(std::get<int64_t>(FData));
    case TVarType::Float: return std::get<double>(FData);
    case TVarType::Currency: return std::get<Currency>(FData).ToDouble();
    case TVarType::String: {
      const std::string& s = std::get<std::string>(FData);
      TDecimalText wDecimal;
      if (!ParseDecimalText(s, wDecimal)) RaiseText(s, "um número válido");
      return DecimalToDouble(wDecimal);
    }
    case TVarType::DateTime: return std::get<TDateTime>(FData).Value;
    case TVarType::Boolean: return std::get<bool>(FData) ? 1.0 : 0.0;
    case TVarType::Null: break;
  }
  RaiseCast(VarType(), "Double");
}

Currency Variant::AsCurrencyConvertido() const {
  switch (VarType()) {
    case TVarType::Integer: return Currency(std::get<int64_t>(FData));
    case TVarType::Float: return Currency(std::get<double>(FData));
    case TVarType::Currency: return std::get<Currency>(FData);
    case TVarType::String: return Currency::Parse(std::get<std::string>(FData));
    case TVarType::DateTime: return Currency(std::get<TDateTime>(FData).Value);
    case TVarType::Boolean: return Currency(std::get<bool>(FData) ? 1 : 0);
    case TVarType::Null: break;
  }
  RaiseCast(VarType(), "Currency");
}

std::string Variant::AsString() const {
  switch (VarType()) {
    case TVarType::Integer: return std::to_string(std::get<int64_t>(FData));
    case TVarType::Float: return FloatToStr(std::get<double>(FData));
    case TVarType::Currency: return std::get<Currency>(FData).ToString(',');
    case TVarType::String: return std::get<std::string>(FData);
    case TVarType::DateTime: return FormatDateTime("c", std::get<TDateTime>(FData));
    case TVarType::Boolean: return std::get<bool>(FData) ? "True" : "False";
    case TVarType::Null: break;
  }
  RaiseCast(VarType(), "String");
}

TDateTime Variant::AsDateTime() const {
  switch (VarType()) {
    case TVarType::Integer: return TDateTime(static_cast<double>(std::get<int64_t>(FData)));
    case TVarType::Float: return TDateTime(std::get<double>(FData));
    case TVarType::Currency: return TDateTime(std::get<Currency>(FData).ToDouble());
    case TVarType::String: {
      const std::string& s = std::get<std::string>(FData);
      TDateTime w;
      if (!TextToDateTime(s, w)) RaiseText(s, "uma data válida");
      return w;
    }
    case TVarType::DateTime: return std::get<TDateTime>(FData);
    case TVarType::Boolean:
    case TVarType::Null: break;
  }
  RaiseCast(VarType(), "Date");
}

bool Variant::AsBoolean() const {
  switch (VarType()) {
    case TVarType::Integer: return std::get<int64_t>(FData) != 0;
    case TVarType::Float: return std::get<double>(FData) != 0.0;
    case TVarType::Currency: return !std::get<Currency>(FData).IsZero();
    case TVarType::String: {
      const std::string& s = std::get<std::string>(FData);
      std::string_view w = s;
      while (!w.empty() && w.front() == ' ') w.remove_prefix(1);
      while (!w.empty() && w.back() == ' ') w.remove_suffix(1);
      if (SameText(w, "TRUE")) return true;
      if (SameText(w, "FALSE")) return false;
      TDecimalText wDecimal;
      if (ParseDecimalText(w, wDecimal)) return wDecimal.FDigits != "0";
      RaiseText(s, "um valor lógico válido");
    }
    case TVarType::DateTime: return std::get<TDateTime>(FData).Value != 0.0;
    case TVarType::Boolean: return std::get<bool>(FData);
    case TVarType::Null: break;
  }
  RaiseCast(VarType(), "Boolean");
}

bool Variant::operator==(const Variant& o) const {
  const TVarType a = VarType(), b = o.VarType();
  // Two integers or two amounts (the keys and links a dataset compares at every read) compare as
  // they are: the same answer as on the common scale below.
  if (a == b && a == TVarType::Integer) return *std::get_if<int64_t>(&FData) == *std::get_if<int64_t>(&o.FData);
  if (a == b && a == TVarType::Currency) return std::get_if<Currency>(&FData)->Raw() == std::get_if<Currency>(&o.FData)->Raw();
  if (IsNumeric(a) && IsNumeric(b)) {
    if (a == TVarType::Float || b == TVarType::Float) return AsFloat() == o.AsFloat();
    // Integers and currency compare exactly on the 10,000 scale.
    auto wScaled = [](const Variant& v) -> __int128 {
      return v.VarType() == TVarType::Currency ? static_cast<__int128>(std::get<Currency>(v.FData).Raw())
                                               : static_cast<__int128>(std::get<int64_t>(v.FData)) * Currency::cScale;
    };
    return wScaled(*this) == wScaled(o);
  }
  if (a != b) return false;
  switch (a) {
    case TVarType::Null: return true;
    case TVarType::String: return std::get<std::string>(FData) == std::get<std::string>(o.FData);
    case TVarType::DateTime: return std::get<TDateTime>(FData) == std::get<TDateTime>(o.FData);
    case TVarType::Boolean: return std::get<bool>(FData) == std::get<bool>(o.FData);
    default: return false;
  }
}

}  // namespace escrita
