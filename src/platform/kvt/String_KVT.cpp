#include "platform/kvt/String_KVT.h"

#include "platform/kvt/Numeric_KVT.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

std::string Format_KVT(const std::string& prPadrao, const std::vector<Variant>& prValores) {
  std::string w;
  size_t wProximo = 0;
  for (size_t i = 0; i < prPadrao.size(); ++i) {
    if (prPadrao[i] != '%' || i + 1 >= prPadrao.size()) {
      w += prPadrao[i];
      continue;
    }
    const char c = prPadrao[i + 1];
    if (c == '%') {
      w += '%';
      ++i;
    } else if (c == 'd' || c == 's') {
      if (wProximo >= prValores.size())
        throw Exception("Format_KVT: o texto \"" + prPadrao + "\" pede mais valores do que os " +
                        IntToStr(static_cast<int64_t>(prValores.size())) + " informados.");
      w += prValores[wProximo++].AsStringDef();
      ++i;
    } else {
      w += prPadrao[i];
    }
  }
  if (wProximo != prValores.size())
    throw Exception("Format_KVT: o texto \"" + prPadrao + "\" usa " + IntToStr(static_cast<int64_t>(wProximo)) +
                    " dos " + IntToStr(static_cast<int64_t>(prValores.size())) + " valores informados.");
  return w;
}

Currency ArredondaKVT(Currency prValor, int prDecimais) { return TNumeric_KVT::GetArredonda(prValor, prDecimais); }

// ---- TString_KVT

std::string TString_KVT::GetStrZero(Currency prValor, int prTamanho, int prDecimais) {
  const bool wNegativo = prValor < Currency();
  const Currency wAbs = wNegativo ? -prValor : prValor;
  const std::string wPadrao = prDecimais > 0 ? "0." + std::string(static_cast<size_t>(prDecimais), '0') : "0";
  const std::string wTexto = FormatFloat(wPadrao, wAbs);
  if (!wNegativo || wTexto.find_first_not_of("0,") == std::string::npos) return PadLeft(wTexto, prTamanho, '0');
  return "-" + PadLeft(wTexto, prTamanho - 1, '0');
}

std::string TString_KVT::GetTiraTodosSinais(const std::string& prTexto) { return TiraTodosSinais(prTexto); }

std::string TString_KVT::GetRetornaSoNumeros(const std::string& prTexto) { return SoNumeros(prTexto); }

bool TString_KVT::GetSoNumeros(const std::string& prTexto) {
  return !prTexto.empty() && prTexto.find_first_not_of("0123456789") == std::string::npos;
}

std::string TString_KVT::GetStrTran(const std::string& prTexto, const std::string& prDe, const std::string& prPara,
                                    bool prFlag) {
  if (prDe.empty()) return prTexto;
  return prFlag ? StringReplace(prTexto, prDe, prPara, {rfReplaceAll, rfIgnoreCase})
                : StringReplace(prTexto, prDe, prPara, {rfReplaceAll});
}

int TString_KVT::GetPosicaoUltimoSimbolo(const std::string& prTexto, char prSimbolo) {
  int wPos = 0;
  for (int p = Pos(std::string(1, prSimbolo), prTexto); p > 0; p = Pos(std::string(1, prSimbolo), prTexto, p + 1)) wPos = p;
  return wPos;
}

std::string TString_KVT::GetReplicate(const std::string& prTexto, int prVezes) { return DupeString(prTexto, prVezes); }

std::vector<std::string> TString_KVT::Split(const std::string& prTexto, char prSeparador) {
  std::vector<std::string> w;
  size_t i = 0;
  for (size_t j = prTexto.find(prSeparador); j != std::string::npos; j = prTexto.find(prSeparador, i)) {
    w.push_back(prTexto.substr(i, j - i));
    i = j + 1;
  }
  w.push_back(prTexto.substr(i));
  return w;
}

std::string TString_KVT::GetIntToStrKVT(int64_t prValor) { return IntToStr(prValor); }

// ---- TStrings_Padrao_KVT_Unificado

std::string TStrings_Padrao_KVT_Unificado::GetPreencheEsquerda(const std::string& prTexto, int prTamanho,
                                                               char prCaracter) {
  return PadLeft(prTexto, prTamanho, prCaracter);
}

int TStrings_Padrao_KVT_Unificado::GetNVezes(const std::string& prTexto, const std::string& prPedaco) {
  if (prPedaco.empty()) return 0;
  int wVezes = 0;
  for (size_t p = prTexto.find(prPedaco); p != std::string::npos; p = prTexto.find(prPedaco, p + prPedaco.size()))
    ++wVezes;
  return wVezes;
}

// ---- telephone and documents

std::string TDigitosTelefone::GetFone(const std::string& prNumero, const std::string& /*prSeparador*/, int prDigitos) {
  const std::string d = SoNumeros(prNumero);
  if (prDigitos <= 0 || static_cast<int>(d.size()) <= prDigitos) return d;
  return d.substr(d.size() - static_cast<size_t>(prDigitos));
}

namespace String_KVT_ {
// The 14 characters of a CNPJ of letters and digits (the registry's form since July 2026: twelve
// letters or digits, at least one letter, then two check digits), letters upper-cased, when the
// text is one, with or without its mask; "" otherwise.
std::string CNPJAlfanumerico(const std::string& prTexto) {
  std::string d;
  bool wLetra = false;
  for (char c : prTexto) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z')
      wLetra = true;
    else if ((c < '0' || c > '9') && c != '.' && c != '/' && c != '-' && c != ' ')
      return std::string();
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) d += c;
  }
  if (!wLetra || d.size() != 14 || d[12] < '0' || d[12] > '9' || d[13] < '0' || d[13] > '9') return std::string();
  return d;
}
}  // namespace String_KVT_

std::string TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(const std::string& prTexto) {
  std::string d = String_KVT_::CNPJAlfanumerico(prTexto);
  if (d.empty()) d = SoNumeros(prTexto);
  if (d.size() == 14)
    return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12, 2);
  if (d.size() == 11) return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
  if (d.size() == 12) return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 5) + "/" + d.substr(10, 2);
  return Trim(prTexto);
}

std::string TCNPJ_CPF_CEI_CAEPF_KVT::TrataCPFCNPJ(const std::string& prTexto) {
  if (const std::string a = String_KVT_::CNPJAlfanumerico(prTexto); !a.empty()) return GetMascara_CCNPJ_CCPF_CCEI_CAEPF(a);
  const std::string d = SoNumeros(prTexto);
  if (d.size() == 14 || d.size() == 11) return GetMascara_CCNPJ_CCPF_CCEI_CAEPF(d);
  return Trim(prTexto);
}

std::string TCNPJ_CPF_CEI_CAEPF_KVT::SemPontuacao(const std::string& prTexto) {
  std::string a = String_KVT_::CNPJAlfanumerico(prTexto);
  return a.empty() ? SoNumeros(prTexto) : a;
}

bool TCNPJ_CPF_CEI_CAEPF_KVT::IsCPFCNPJValido(const std::string& prTexto) {
  const std::string& d = prTexto;
  if (d.size() != 11 && d.size() != 14) return false;
  // A CNPJ's first twelve may be upper-case letters, each worth its code less that of '0'.
  for (size_t i = 0; i < d.size(); ++i)
    if ((d[i] < '0' || d[i] > '9') && (d.size() != 14 || i >= 12 || d[i] < 'A' || d[i] > 'Z')) return false;
  if (d.find_first_not_of(d[0]) == std::string::npos) return false;
  // Each check digit: the weighted sum of the digits before it, modulo 11.
  auto wDigito = [&d](size_t prQtd) {
    int s = 0;
    if (d.size() == 11) {
      for (size_t i = 0; i < prQtd; ++i) s += (d[i] - '0') * static_cast<int>(prQtd + 1 - i);
    } else {
      int p = 2;
      for (size_t i = prQtd; i-- > 0;) {
        s += (d[i] - '0') * p;
        p = p == 9 ? 2 : p + 1;
      }
    }
    const int r = s % 11;
    return r < 2 ? 0 : 11 - r;
  };
  const size_t n = d.size() - 2;
  return wDigito(n) == d[n] - '0' && wDigito(n + 1) == d[n + 1] - '0';
}

std::vector<std::string> TStrings_Padrao_KVT_Unificado::GetQuebraLinhaCSV(const std::string& prLinha, char prSeparador) {
  std::string_view l(prLinha);
  while (!l.empty() && (l.back() == '\r' || l.back() == '\n')) l.remove_suffix(1);
  std::vector<std::string> w;
  if (l.empty()) return w;
  size_t i = 0;
  while (true) {
    std::string wCampo;
    if (i < l.size() && l[i] == '"') {
      ++i;
      while (i < l.size()) {
        if (l[i] == '"') {
          if (i + 1 < l.size() && l[i + 1] == '"') {
            wCampo += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        wCampo += l[i++];
      }
      // Text after the closing quote, up to the separator, belongs to the field.
      while (i < l.size() && l[i] != prSeparador) wCampo += l[i++];
    } else {
      while (i < l.size() && l[i] != prSeparador) wCampo += l[i++];
    }
    w.push_back(std::move(wCampo));
    if (i >= l.size()) break;
    ++i;  // the separator
    if (i == l.size()) {
      w.emplace_back();
      break;
    }
  }
  return w;
}

std::string TCEP::GetMascaraCEP(const std::string& prCEP) {
  std::string d;
  for (char c : prCEP)
    if (c >= '0' && c <= '9' && d.size() < 8) d += c;
  if (d.size() < 5) return d;
  return d.substr(0, 5) + "-" + d.substr(5);
}

}  // namespace escrita
