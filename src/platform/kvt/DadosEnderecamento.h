#pragma once
// The framework's splitters of the address and phone texts that documents and files give.

#include <string>

namespace escrita {

// An address text split into its street type ("Rua", "Av.", ...) and the street after it.
struct TDadosEnderecamento {
  std::string FLogradouro;
  std::string FEndereco;
  std::string FNumero;
  // FNumero stays empty: the whole text after the street type is the street.
  void SetDadosEnderecamento(const std::string& prTexto);
  // The same for an address line that carries its number after its last comma ("Rua X, 100"): the
  // number goes to FNumero, the text before the comma is split as above.
  void SetDadosEnderecamentoNumero(const std::string& prTexto);
};

// A phone text split into its area code (the digits in brackets, or the first group of a text of
// several groups; empty when none) and the number.
struct TDadosFoneFax {
  std::string FDDDFone;
  std::string FFone;
  void SetDadosFoneFax(const std::string& prTexto);
};

}  // namespace escrita
