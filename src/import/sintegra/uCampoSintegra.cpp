#include "import/sintegra/uCampoSintegra.h"

#include <algorithm>
#include <string>

#include "core/uLinhaArquivoOficial.h"
#include "platform/kvt/String_KVT.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

int TCampoSintegra::Caracteres(std::string_view prTexto) { return Utf8Length(prTexto); }

std::string TCampoSintegra::Numerico(std::string_view prTexto, int prTamanho) {
  return arquivo::fixo::Numerico(prTexto, prTamanho);
}

std::string TCampoSintegra::Numerico(long long prValor, int prTamanho) {
  return arquivo::fixo::Numerico(prValor, prTamanho);
}

std::string TCampoSintegra::Texto(std::string_view prTexto, int prTamanho) {
  return arquivo::fixo::Texto(prTexto, prTamanho);
}

bool TCampoSintegra::Valor(Currency prValor, int prTamanho, std::string& prSaida) {
  return arquivo::fixo::Valor(prValor, prTamanho, 2, prSaida);
}

std::string TCampoSintegra::Cnpj(std::string_view prTexto) { return Numerico(SoNumeros(Trim(std::string(prTexto))), 14); }

std::string TCampoSintegra::InscricaoEstadual(std::string_view prTexto) {
  return Texto(TString_KVT::GetTiraTodosSinais(Trim(std::string(prTexto))), 14);
}

std::string TCampoSintegra::UF(std::string_view prTexto, bool prEsquerda) {
  std::string w = Texto(Trim(std::string(prTexto)), 2);
  if (prEsquerda) {
    const std::string t = Trim(w);
    w = std::string(2 - std::min<size_t>(t.size(), 2), ' ') + t;
  }
  return w;
}

std::string TCampoSintegra::Data(TDateTime prData) { return arquivo::fixo::Data(prData); }

}  // namespace escrita
