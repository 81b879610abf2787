#pragma once
// Convênio ICMS 115/03 records as the layout of 2017 writes them, for the tests that import them:
// registry, master (model 22, series "U") and item lines at their positions, and the names of the
// files of a set of company CNPJ 12.345.678/0001-95.

#include <string>

#include "support/ChaveAcessoTeste.h"

namespace escrita::teste::convenio115 {

// A fixed-width record: the fields at their 1-based positions of a line of prTamanho characters.
struct TLinhaFixa {
  std::string FLinha;
  explicit TLinhaFixa(size_t prTamanho) : FLinha(prTamanho, ' ') {}
  TLinhaFixa& Poe(size_t prPos, const std::string& prTexto) {
    FLinha.replace(prPos - 1, prTexto.size(), prTexto);
    return *this;
  }
};

inline std::string Zeros(long long v, int n) {
  std::string s = std::to_string(v < 0 ? -v : v);
  while (static_cast<int>(s.size()) < n) s = "0" + s;
  return v < 0 ? "-" + s.substr(1) : s;
}

inline const std::string cCNPJEmpresa = "12345678000195";
inline const std::string cCPF = "52998224725";            // a consumer's CPF
inline const std::string cCNPJZeros = "00000000000191";   // a CNPJ of eight leading zeros
inline const std::string cCNPJCliente = teste::ComDigitosCNPJ("334445550001");

// Registry line (2017): document, registration, name (Latin-1 "José"), address, postal code, city.
inline std::string Cadastro(const std::string& prDoc, const std::string& prNome) {
  return TLinhaFixa(287)
      .Poe(1, prDoc)
      .Poe(15, "ISENTO")
      .Poe(29, prNome)
      .Poe(64, "RUA DAS FLORES")
      .Poe(109, "00123")
      .Poe(129, "01001000")
      .Poe(137, "CENTRO")
      .Poe(152, "SAO PAULO")
      .Poe(182, "SP")
      .Poe(184, "11")
      .Poe(186, "32225555")
      .Poe(196, "000000000042")
      .FLinha;
}

// Master line (2017) of document prNumero of 15/03/2024, model 22, series "U", total prTotal cents.
inline std::string Mestre(const std::string& prDoc, const std::string& prNome, int prNumero, long long prTotal,
                   const std::string& prSituacao = "N", const std::string& prData = "20240315") {
  return TLinhaFixa(287)
      .Poe(1, prDoc)
      .Poe(15, "ISENTO")
      .Poe(29, prNome)
      .Poe(64, "SP")
      .Poe(66, "1")
      .Poe(67, "1")
      .Poe(68, "00")
      .Poe(70, "000000000042")
      .Poe(82, prData)
      .Poe(90, "22")
      .Poe(92, "U  ")
      .Poe(95, Zeros(prNumero, 9))
      .Poe(136, Zeros(prTotal, 12))
      .Poe(196, prSituacao)
      .Poe(197, prData.substr(2, 4))
      .Poe(210, "11987654321 ")
      .Poe(223, "01")
      .FLinha;
}

// Item line (2017) of document prNumero: CFOP, code, value (cents, may be negative), ICMS at 25 %.
inline std::string Item(int prNumero, const std::string& prCFOP, const std::string& prCodigo, long long prValor,
                 const std::string& prData = "20240315") {
  const long long wBase = prValor > 0 ? prValor : 0;
  return TLinhaFixa(320)
      .Poe(1, cCNPJCliente)
      .Poe(15, "SP")
      .Poe(21, prData)
      .Poe(29, "22")
      .Poe(31, "U  ")
      .Poe(34, Zeros(prNumero, 9))
      .Poe(43, prCFOP)
      .Poe(47, "001")
      .Poe(50, prCodigo)
      .Poe(60, "ASSINATURA BANDA LARGA")
      .Poe(100, "0104")
      .Poe(104, "UN")
      .Poe(110, "000000000000")
      .Poe(122, Zeros(1000, 12))
      .Poe(134, Zeros(prValor, 11))
      .Poe(145, Zeros(0, 11))
      .Poe(156, Zeros(0, 11))
      .Poe(167, Zeros(wBase, 11))
      .Poe(178, Zeros(wBase / 4, 11))
      .Poe(189, Zeros(0, 11))
      .Poe(200, Zeros(0, 11))
      .Poe(211, "2500")
      .Poe(215, "N")
      .Poe(258, "016500")
      .Poe(264, Zeros(wBase * 165 / 10000, 11))
      .Poe(275, "076000")
      .Poe(281, Zeros(wBase * 76 / 1000, 11))
      .FLinha;
}

// The name of a file of the 2017 layout: state, CNPJ, model, series, yymm, status, type, volume.
inline std::string Nome2017(const std::string& prAAMM, char prTipo) {
  return "SP" + cCNPJEmpresa + "22U  " + prAAMM + "N01" + prTipo + ".001";
}

}  // namespace escrita::teste::convenio115
