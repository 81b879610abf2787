#include "platform/enlace/Funcoes_Unificado.h"

#include "platform/kvt/String_KVT.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/ValorArquivo.h"

namespace escrita {

namespace Funcoes_Unificado_ {

struct TUFIBGE {
  const char* UF;
  const char* Codigo;
};
constexpr TUFIBGE cUFs[] = {{"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"},
                            {"TO", "17"}, {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"},
                            {"PE", "26"}, {"AL", "27"}, {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"},
                            {"RJ", "33"}, {"SP", "35"}, {"PR", "41"}, {"SC", "42"}, {"RS", "43"}, {"MS", "50"},
                            {"MT", "51"}, {"GO", "52"}, {"DF", "53"}};

bool DataValida(int prAno, int prMes, int prDia) {
  return prAno >= 1 && prAno <= 9999 && prMes >= 1 && prMes <= 12 && prDia >= 1 && prDia <= GetUltimoDiaMes(prMes, prAno);
}

bool Numero(const std::string& prTexto, int& prValor) { return ApenasDigitos(prTexto) && TryStrToInt(prTexto, prValor); }

std::string Oito(int prAno, int prMes, int prDia) {
  return PadLeft(std::to_string(prAno), 4, '0') + PadLeft(std::to_string(prMes), 2, '0') +
         PadLeft(std::to_string(prDia), 2, '0');
}

}  // namespace Funcoes_Unificado_

using namespace Funcoes_Unificado_;

Currency fRetornaValor(std::string_view prTexto) {
  Currency w;
  switch (LeValorArquivo(prTexto, w)) {
    case lvValido:
      return w;
    case lvVazio:
      return Currency();
    default:
      throw EConvertError("'" + Trim(prTexto) + "' não é um valor válido");
  }
}

Currency fRetornaAliq(Currency prValor) {
  if (prValor >= Currency(100)) return prValor / Currency(100);
  if (prValor > Currency() && prValor < Currency(1)) return prValor * Currency(100);
  return prValor;
}

Currency fRetornaAliq(std::string_view prTexto) { return fRetornaAliq(fRetornaValor(prTexto)); }

int GetUltimoDiaMes(int prMes, int prAno) {
  static constexpr int cDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (prMes < 1 || prMes > 12) return 0;
  const bool wBissexto = (prAno % 4 == 0 && prAno % 100 != 0) || prAno % 400 == 0;
  return prMes == 2 && wBissexto ? 29 : cDias[prMes - 1];
}

std::string GetStringToDataDWKVT(std::string_view prData, int prFormaDada, int prFormaDesejada) {
  const std::string w = Trim(prData);
  int a = 0, m = 0, d = 0;
  bool wOk = false;
  switch (prFormaDada) {
    case 3: {
      const auto p = TString_KVT::Split(w, '/');
      wOk = p.size() == 3 && p[0].size() <= 2 && p[1].size() <= 2 && p[2].size() == 4 && Numero(p[0], d) &&
            Numero(p[1], m) && Numero(p[2], a);
      break;
    }
    case 0:
      wOk = w.size() == 8 && Numero(w.substr(0, 4), a) && Numero(w.substr(4, 2), m) && Numero(w.substr(6, 2), d);
      break;
    case 1:
      wOk = w.size() == 10 && w[4] == '-' && w[7] == '-' && Numero(w.substr(0, 4), a) && Numero(w.substr(5, 2), m) &&
            Numero(w.substr(8, 2), d);
      break;
    case 2:
      wOk = w.size() == 8 && Numero(w.substr(0, 2), d) && Numero(w.substr(2, 2), m) && Numero(w.substr(4, 4), a);
      break;
    default:
      break;
  }
  if (!wOk || !DataValida(a, m, d)) return {};
  const std::string wDia = PadLeft(std::to_string(d), 2, '0'), wMes = PadLeft(std::to_string(m), 2, '0'),
                    wAno = PadLeft(std::to_string(a), 4, '0');
  switch (prFormaDesejada) {
    case 0:
      return Oito(a, m, d);
    case 1:
      return wAno + "-" + wMes + "-" + wDia;
    case 2:
      return wDia + wMes + wAno;
    case 3:
      return wDia + "/" + wMes + "/" + wAno;
    default:
      return {};
  }
}

std::string fRetornaUFPorCodIBGE(std::string_view prCodigo) {
  const std::string w = Trim(prCodigo);
  for (const auto& u : cUFs)
    if (w == u.Codigo) return u.UF;
  return {};
}

std::string fRetornaCodIGBEPorUF(std::string_view prUF) {
  const std::string w = UpperCase(Trim(prUF));
  for (const auto& u : cUFs)
    if (w == u.UF) return u.Codigo;
  return {};
}

std::string fDigitoValidadorIBGE(std::string_view prCodigo) {
  const std::string w = Trim(prCodigo);
  if (w.size() != 6 || !ApenasDigitos(w)) return std::string(prCodigo);
  int wSoma = 0;
  for (size_t i = 0; i < 6; ++i) {
    int p = (w[i] - '0') * (i % 2 == 0 ? 1 : 2);
    wSoma += p >= 10 ? p / 10 + p % 10 : p;
  }
  return w + std::to_string((10 - wSoma % 10) % 10);
}

bool fCPFCorreto(std::string_view prTexto) {
  const std::string w = SoNumeros(prTexto);
  return w.size() == 11 && TCNPJ_CPF_CEI_CAEPF_KVT::IsCPFCNPJValido(w);
}

bool fCGCCorreto(std::string_view prTexto) {
  const std::string w = SoNumeros(prTexto);
  return w.size() == 14 && TCNPJ_CPF_CEI_CAEPF_KVT::IsCPFCNPJValido(w);
}

bool fCNPJ_CPF_Correto(std::string_view prTexto) { return fCPFCorreto(prTexto) || fCGCCorreto(prTexto); }

std::string fRetornaCNPJCPFFormatado(std::string_view prDigitos) {
  return TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(std::string(prDigitos));
}

std::string TStringUtilsUnificado::retornaTextoDeArquivoDecodificadoAutomatico(const std::string& prArquivo) {
  return DecodeText(ReadFileBytes(prArquivo), teAuto);
}

}  // namespace escrita
