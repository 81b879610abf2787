#include "platform/kvt/DadosEnderecamento.h"

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace DadosEnderecamento_ {

// Street types an address may begin with (compared without the final point, any case).
const char* const cTiposLogradouro[] = {"RUA", "R", "AVENIDA", "AV", "AL", "ALAMEDA", "TRAVESSA", "TV", "PRACA",
                                        "PRAÇA", "PC", "RODOVIA", "ROD", "ESTRADA", "EST", "LARGO", "VIELA",
                                        "VILA", "BECO", "LADEIRA", "QUADRA", "SETOR"};

}  // namespace DadosEnderecamento_

using namespace DadosEnderecamento_;

void TDadosEnderecamento::SetDadosEnderecamento(const std::string& prTexto) {
  const std::string w = Trim(prTexto);
  FLogradouro.clear();
  FNumero.clear();
  FEndereco = w;
  const size_t p = w.find_first_of(" .");
  if (p == std::string::npos) return;
  const std::string wTipo = AnsiUpperCase(w.substr(0, p));
  for (const char* t : cTiposLogradouro)
    if (wTipo == t) {
      const bool wPonto = w[p] == '.';
      FLogradouro = w.substr(0, wPonto ? p + 1 : p);
      FEndereco = Trim(w.substr(p + 1));
      return;
    }
}

void TDadosEnderecamento::SetDadosEnderecamentoNumero(const std::string& prTexto) {
  const size_t p = prTexto.rfind(',');
  SetDadosEnderecamento(p == std::string::npos ? prTexto : prTexto.substr(0, p));
  if (p != std::string::npos) FNumero = Trim(prTexto.substr(p + 1));
}

void TDadosFoneFax::SetDadosFoneFax(const std::string& prTexto) {
  const std::string w = Trim(prTexto);
  FDDDFone.clear();
  FFone = w;
  if (w.empty()) return;
  if (w[0] == '(') {
    const size_t f = w.find(')');
    if (f == std::string::npos) return;
    FDDDFone = Trim(w.substr(1, f - 1));
    FFone = Trim(w.substr(f + 1));
    return;
  }
  const size_t p = w.find(' ');
  if (p == std::string::npos) return;
  FDDDFone = w.substr(0, p);
  FFone = Trim(w.substr(p + 1));
}

}  // namespace escrita
