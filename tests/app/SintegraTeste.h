#pragma once
// Lines of a Sintegra file as a company's system writes them, for the tests that import them by the
// command line: each 126 characters, numbers zero-filled to the left, texts blank-filled to the
// right; dates of March 2024.

#include <string>

namespace escrita::teste::sintegra {

inline std::string Numero(long long prValor, size_t prTamanho) {
  std::string s = std::to_string(prValor);
  return std::string(prTamanho > s.size() ? prTamanho - s.size() : 0, '0') + s;
}

inline std::string Texto(const std::string& prValor, size_t prTamanho) {
  return (prValor + std::string(prTamanho, ' ')).substr(0, prTamanho);
}

// Register 10 of the company (its CNPJ), the file of 2024-03-01 to 2024-03-31.
inline std::string Registro10(const std::string& prCNPJ) {
  return "10" + Texto(prCNPJ, 14) + Texto("ISENTO", 14) + Texto("DEMO", 35) + Texto("SAO PAULO", 30) + "SP" + Numero(0, 10) +
         "20240301" + "20240331" + "331";
}

// Register 50 of a note of prDoc (its participant) issued on 2024-03-05: total and ICMS base in
// cents, ICMS at 18 %, the rest outside the base.
inline std::string Registro50(const std::string& prDoc, int prNumero, const std::string& prCFOP, long long prTotal,
                              long long prBase) {
  return "50" + Texto(prDoc, 14) + Texto("ISENTO", 14) + "20240305SP01" + Texto("1", 3) + Numero(prNumero, 6) + prCFOP + "T" +
         Numero(prTotal, 13) + Numero(prBase, 13) + Numero(prBase * 18 / 100, 13) + Numero(0, 13) +
         Numero(prTotal - prBase, 13) + "1800N";
}

// Register 54 of a product line of that note: quantity 1, its value in cents.
inline std::string Registro54(const std::string& prDoc, int prNumero, const std::string& prCFOP, int prItem,
                              const std::string& prCodigo, long long prValor) {
  return "54" + Texto(prDoc, 14) + "01" + Texto("1", 3) + Numero(prNumero, 6) + prCFOP + "000" + Numero(prItem, 3) +
         Texto(prCodigo, 14) + Numero(1000, 11) + Numero(prValor, 12) + Numero(0, 12) + Numero(prValor, 12) + Numero(0, 12) +
         Numero(0, 12) + "1800";
}

// Register 70 of an exit CT-e (model 57, series 1) issued on prData to prDoc of state prUF: total,
// base and ICMS in cents; prFrete 1 CIF, 2 FOB.
inline std::string Linha70(const std::string& prDoc, const std::string& prUF, const std::string& prData, int prNumero,
                           const std::string& prCFOP, long long prTotal, long long prBase, long long prICMS, long long prIsentas,
                           long long prOutras, const std::string& prFrete) {
  return "70" + Texto(prDoc, 14) + Texto("ISENTO", 14) + prData + prUF + "57" + Texto("1", 3) +
         Numero(prNumero, 6) + prCFOP + Numero(prTotal, 13) + Numero(prBase, 14) + Numero(prICMS, 14) +
         Numero(prIsentas, 14) + Numero(prOutras, 14) + prFrete + "N";
}

// Register 76 of a note of model prModelo (22 communication, 06 energy) to prDoc.
inline std::string Linha76(const std::string& prDoc, const std::string& prModelo, int prNumero, const std::string& prCFOP,
                           const std::string& prData, long long prTotal, long long prBase, long long prICMS, long long prIsentas,
                           long long prOutras, int prAliq) {
  return "76" + Texto(prDoc, 14) + Texto("ISENTO", 14) + prModelo + Texto("U", 4) + Numero(prNumero, 10) + prCFOP + "1" +
         prData + "SP" + Numero(prTotal, 13) + Numero(prBase, 13) + Numero(prICMS, 12) + Numero(prIsentas, 12) +
         Numero(prOutras, 12) + Numero(prAliq, 2) + "N";
}

}  // namespace escrita::teste::sintegra
