// "escrita importar demais-documentos" as a user runs it: companies and the participant registered
// by the command line, files of other documents (F100) of the standard entry layout written here;
// what is stored, what is told, the exit code, a second run, another company's run, and the ledger
// and orphan checks after each.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"

namespace escrita {
namespace ImportarDemaisDocumentosComandoTest_ {

// A line of 82 columns from its values by column (from 1), each between double quotes.
std::string LinhaDemais(const std::map<int, std::string>& prValores) {
  std::string w;
  for (int p = 1; p <= 82; ++p) {
    if (p > 1) w += ",";
    auto it = prValores.find(p);
    w += "\"" + (it == prValores.end() ? std::string() : it->second) + "\"";
  }
  return w;
}

// A rent paid to the participant: operation 0, date, number, value, PIS and COFINS of CST 50, the
// withheld PIS, COFINS and CSLL, the description.
std::string Aluguel(const std::string& prNumero, const std::string& prValor, const std::string& prData = "20240310") {
  return LinhaDemais({{2, "0"},      {3, "12.345.678/0001-95"}, {5, prData},   {6, prNumero},  {7, "V"},
                      {8, prValor},  {11, "50"},                {12, prValor},  {13, "1.65"},   {15, "50"},
                      {16, prValor}, {17, "7.60"},              {21, "Aluguel do galpão " + prNumero},
                      {23, "6.50"},  {25, "30.00"},             {27, "10.00"}, {29, "3"}});
}

class ImportarDemaisDocumentosComando : public teste::TComandoTeste {
protected:
  void SetUp() override {
    teste::TComandoTeste::SetUp();
    std::string s;
    ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
    ASSERT_EQ(Escrita("empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308", s), 0) << s;
    ASSERT_EQ(Escrita("empresa nfse --codigo 1 --participante 12345678000195 --nome-participante Locador --especie NFSE", s), 0)
        << s;
  }
  int Demais(const std::string& prArgs, std::string& prSaida) {
    return Escrita("importar demais-documentos --inicio 2024-03-01 --fim 2024-03-31 " + prArgs, prSaida);
  }
  std::vector<std::string> Guardados(int prEmp) {
    return Linhas("select d.BDNUMDOC, d.BDVL_OPER, d.BDCODCSTPIS, d.BDCODCSTCOF, d.BDDESC_DOC_OPER, t.BDCGCTER, "
                  "r.BDVLRPIS, r.BDVLRCOFINS, r.BDVLRCSOCIAL from OKA_EMP_TMOVDEMAISDOC_F100 d join TTERCEIRO t on "
                  "t.BDCODTER = d.BDCODTER left join OKA_EMP_TMOVDEMRET r on r.BDCODEMP = d.BDCODEMP and r.BDCHAVE "
                  "= d.BDCHAVE where d.BDCODEMP = " + std::to_string(prEmp) + " order by 1, 2");
  }
};

TEST_F(ImportarDemaisDocumentosComando, EachLineAnEntryStoredOnceRefusalsToldAndAnotherCompany) {
  std::string s;
  const std::string a = GravaLinhas("demais.txt", {Aluguel("101", "1000.00"), Aluguel("101", "2500.50"),
                                                   Aluguel("102", "1234.56"), Aluguel("103", "10.00", "20240402")});
  // A line out of the period is refused: told, exit 1; each other line is an entry.
  EXPECT_EQ(Demais("--empresa 1 " + teste::EmAspasShell(a), s), 1) << s;
  EXPECT_NE(s.find("Linhas lidas: 4; documentos importados: 3; já gravados: 0; "), std::string::npos) << s;
  EXPECT_NE(s.find("recusados: 1"), std::string::npos) << s;
  EXPECT_NE(s.find("Lançamento - Documento 103, Data emissão 02/04/2024: Fora do período informado no filtro."),
            std::string::npos)
      << s;
  const std::vector<std::string> wEsperado{
      "101|1000,00|50|50|Aluguel do galpão 101|12.345.678/0001-95|6,50|30,00|10,00",
      "101|2500,50|50|50|Aluguel do galpão 101|12.345.678/0001-95|6,50|30,00|10,00",
      "102|1234,56|50|50|Aluguel do galpão 102|12.345.678/0001-95|6,50|30,00|10,00"};
  EXPECT_EQ(Guardados(1), wEsperado) << s;
  ConfereLivros("primeira importação");

  // The same file again: nothing new, each entry told as stored.
  EXPECT_EQ(Demais("--empresa 1 " + teste::EmAspasShell(a), s), 1) << s;
  EXPECT_NE(s.find("Linhas lidas: 4; documentos importados: 0; já gravados: 3; "), std::string::npos) << s;
  EXPECT_EQ(Guardados(1), wEsperado);
  ConfereLivros("segunda importação");

  // Another company (the layout of other documents names no company): its own rows.
  EXPECT_EQ(Demais("--empresa 2 " + teste::EmAspasShell(a), s), 1) << s;
  EXPECT_NE(s.find("documentos importados: 3; "), std::string::npos) << s;
  EXPECT_EQ(Guardados(2), wEsperado);
  EXPECT_EQ(Guardados(1), wEsperado);
  ConfereLivros("outra empresa");
}

TEST_F(ImportarDemaisDocumentosComando, BadCommandLinesAndAMissingFile) {
  std::string s;
  const std::string a = GravaLinhas("demais.txt", {Aluguel("201", "1500.00")});
  EXPECT_EQ(Demais("--empresa 1 " + teste::EmAspasShell(a), s), 0) << s;
  // Stored with the review's finding (a line without document type), exit 0: nothing refused.
  EXPECT_NE(s.find("Linhas lidas: 1; documentos importados: 1; já gravados: 0; inconsistentes: 1; recusados: 0"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("Documento 201: Código do tipo documento não cadastrado!"), std::string::npos) << s;
  // Operation 0 is an acquisition, stored as the operation type after it.
  EXPECT_EQ(Valor("select BDIND_OPER from OKA_EMP_TMOVDEMAISDOC_F100 where BDCODEMP = 1"), 1);
  ConfereLivros("uma linha");
  EXPECT_EQ(Escrita("importar demais-documentos --empresa 1 --inicio 2024-03-31 --fim 2024-03-01 " +
                        teste::EmAspasShell(a),
                    s),
            2)
      << s;
  EXPECT_EQ(Escrita("importar demais-documentos --empresa x --inicio 2024-03-01 --fim 2024-03-31 " +
                        teste::EmAspasShell(a),
                    s),
            2)
      << s;
  EXPECT_EQ(Escrita("importar demais-documentos --empresa 1 --fim 2024-03-31 " + teste::EmAspasShell(a), s), 2) << s;
  EXPECT_EQ(Demais("--empresa 1", s), 2) << s;
  EXPECT_EQ(Demais("--empresa 1 " + teste::EmAspasShell((FPasta / "falta.txt").string()), s), 1) << s;
  EXPECT_NE(s.find("Arquivo não encontrado"), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVDEMAISDOC_F100 where BDCODEMP = 1"), 1);
}

}  // namespace ImportarDemaisDocumentosComandoTest_
}  // namespace escrita
