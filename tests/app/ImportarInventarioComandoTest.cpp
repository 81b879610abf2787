// "escrita importar inventario" as a user runs it on a database made by "banco criar": companies
// created by the command line, their product registered by the SPED or Sintegra file that names it,
// the same inventory of January 2024 imported by the inventory file, by a SPED file's H010 and by a
// Sintegra file's register 74 (the same rows), a second run (nothing doubles), a refused line and an
// unknown product told, the observation text linked to the company's observation, the exit codes,
// and the ledger and orphan checks after each run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ComandoTeste.h"

namespace escrita {
namespace ImportarInventarioComandoTest_ {

std::string N(long long v, size_t w) {
  std::string t = std::to_string(v);
  return std::string(w > t.size() ? w - t.size() : 0, '0') + t;
}
std::string T(const std::string& v, size_t w) { return (v + std::string(w, ' ')).substr(0, w); }

// The SPED file of January 2024 of the company prCNPJ: product P1 and, with prInventario, its
// inventory of 31/01/2024 (10 units of 2,50 in the company's own hands).
std::vector<std::string> ArquivoSped(const std::string& prCNPJ, bool prInventario) {
  std::vector<std::string> w = {"|0000|017|0|01012024|31012024|EMPRESA|" + prCNPJ + "||SP|123|3550308||A|1|",
                                "|0001|0|",
                                "|0190|UN|UNIDADE|",
                                "|0200|P1|PARAFUSO SEXTAVADO|||UN|00|73181500|||||",
                                "|0990|5|"};
  if (prInventario) {
    for (const char* l : {"|H001|0|", "|H005|31012024|25,00|01|", "|H010|P1|UN|10,000|2,500000|25,00|0||||25,00|",
                          "|H990|4|"})
      w.push_back(l);
  } else {
    w.push_back("|H001|1|");
    w.push_back("|H990|2|");
  }
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

// The Sintegra file of January 2024 of company prCNPJ: the same inventory (74) and its product (75).
std::string ArquivoSintegra(const std::string& prCNPJ) {
  std::vector<std::string> l = {
      "10" + prCNPJ + T("ISENTO", 14) + T("EMPRESA", 35) + T("SAO PAULO", 30) + "SP" + N(0, 10) + "20240101" +
          "20240131" + "331",
      "74" + std::string("20240131") + T("P1", 14) + N(10000, 13) + N(2500, 13) + "1" + N(0, 14) + std::string(14, ' ') +
          "  " + std::string(45, ' '),
      "75" + std::string("20240101") + "20240131" + T("P1", 14) + T("73181500", 8) + T("PARAFUSO SEXTAVADO", 53) +
          T("UN", 6) + N(0, 5) + N(0, 4) + N(0, 5) + N(0, 13)};
  std::string t;
  for (const auto& x : l) t += x + "\r\n";
  const std::string w90 = "90" + prCNPJ + T("ISENTO", 14) + "74" + N(1, 8) + "75" + N(1, 8) + "99" + N(5, 8);
  return t + T(w90, 125) + "1\r\n";
}

class ImportarInventarioComando : public teste::TBancoCriadoComandoTeste {
protected:
  void SetUp() override {
    teste::TBancoCriadoComandoTeste::SetUp();
    CriaBanco("escrita.fdb");
    std::string s;
    for (const char* a : {"empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308",
                          "empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308",
                          "empresa criar --codigo 3 --nome Terceira --cnpj 11555666000122 --uf SP --municipio 3550308"})
      ASSERT_EQ(Escrita(a, s), 0) << s;
  }
  // The company's inventory rows as the books keep them: product by its code, month, quantity, unit
  // and total value, possession, holder.
  std::vector<std::string> Inventario(int prEmp) {
    return Linhas(
        "select p.BDCODSAIDA, i.BDREFINV, i.BDQTDINV, i.BDVLRUNITINV, i.BDVLRTOTALINV, i.BDCODPOSSE, "
        "coalesce(i.BDCODTER, 0) from OKA_EMP_TMOVINV i left join TCADPRO_VINC p on p.BDCODEMP = i.BDCODEMP and "
        "p.BDCODPROD = cast(i.BDCODPROD as varchar(60)) where i.BDCODEMP = " +
        std::to_string(prEmp) + " order by 1, 2");
  }
};

TEST_F(ImportarInventarioComando, TheFileTheSpedAndTheSintegraPathsStoreTheSameRowsOnce) {
  std::string s;
  // Company 1: by the SPED file's block H.
  ASSERT_EQ(Escrita("importar sped --empresa 1 " + teste::EmAspasShell(GravaLinhas("sped1.txt", ArquivoSped("11222333000181", true))), s), 0) << s;
  ConfereLivros("SPED");
  // Company 2: by the Sintegra file's register 74.
  const auto wSintegra = FPasta / "sintegra2.txt";
  Grava(wSintegra, ArquivoSintegra("11444777000161"));
  ASSERT_EQ(Escrita("importar sintegra --empresa 2 --inicio 2024-01-01 --fim 2024-01-31 " +
                        teste::EmAspasShell(wSintegra.string()),
                    s),
            0)
      << s;
  ConfereLivros("Sintegra");
  // Company 3: its product by a SPED file without inventory, then the inventory file.
  ASSERT_EQ(Escrita("importar sped --empresa 3 " + teste::EmAspasShell(GravaLinhas("sped3.txt", ArquivoSped("11555666000122", false))), s), 0) << s;
  EXPECT_EQ(Inventario(3), std::vector<std::string>{});
  const std::string wArq = GravaLinhas("inventario.txt", {"P1,01/2024,10,2.5,0,25,0,,1.1.01"});
  EXPECT_EQ(Escrita("importar inventario --empresa 3 --inicio 2024-01-01 --fim 2024-01-31 " + teste::EmAspasShell(wArq), s), 0)
      << s;
  EXPECT_NE(s.find("Linhas lidas: 1; documentos importados: 1; já gravados: 0; inconsistentes: 0; recusados: 0"),
            std::string::npos)
      << s;
  ConfereLivros("arquivo de inventário");
  const std::vector<std::string> cEsperado{"P1|202401|10,00|2,5|25,00|1|0"};
  EXPECT_EQ(Inventario(1), cEsperado);
  EXPECT_EQ(Inventario(2), cEsperado);
  EXPECT_EQ(Inventario(3), cEsperado);

  // Again, and over the company whose SPED file stored it: the review holds the row back, told.
  for (int wEmp : {3, 1}) {
    SCOPED_TRACE(wEmp);
    // A row stored before is no refusal: it is there.
    EXPECT_EQ(Escrita("importar inventario --empresa " + std::to_string(wEmp) + " " + teste::EmAspasShell(wArq), s), 0) << s;
    EXPECT_NE(s.find("Linhas lidas: 1; documentos importados: 0; já gravados: 1; inconsistentes: 0; recusados: 0\n"
                     "Lançamento de inventário - chave '1': já existente na base!\n"),
              std::string::npos)
        << s;
    EXPECT_EQ(Inventario(wEmp), cEsperado);
    ConfereLivros("de novo");
  }
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVINV"), 3);
}

// The observation text of the file (value 10) links each row to the company's observation of that
// text (letter case aside), registering one for the company when it has none: once for many rows.
TEST_F(ImportarInventarioComando, TheObservationTextLinksOrRegistersTheCompanysObservationOnce) {
  std::string s;
  for (int wEmp : {1, 2}) {
    const std::string wCNPJ = wEmp == 1 ? "11222333000181" : "11444777000161";
    ASSERT_EQ(Escrita("importar sped --empresa " + std::to_string(wEmp) + " " +
                          teste::EmAspasShell(GravaLinhas("sped" + std::to_string(wEmp) + ".txt", ArquivoSped(wCNPJ, false))),
                      s),
              0)
        << s;
  }
  // Company 2 has the first text already, written in capitals.
  ASSERT_EQ(Escrita("importar cad-observacoes --empresa 2 " +
                        teste::EmAspasShell(GravaLinhas("obs.txt", {"INV1,ESTOQUE EM PODER DE TERCEIROS,0"})),
                    s),
            0)
      << s;
  const int wDaOutra = static_cast<int>(Valor("select BDCODOBS from OKA_BASE_TOBSERVACAO where BDCODEMP = 2"));
  const std::string wArq = GravaLinhas(
      "inventario.txt", {"P1,01/2024,10,2.5,0,25,0,,1.1.01,Estoque em poder de terceiros",
                         "P1,02/2024,4,1,0,4,0,,1.1.01,Estoque em poder de terceiros",
                         "P1,03/2024,2,3,0,6,0,,1.1.01,\"  Mercadoria avariada  \"",
                         "P1,04/2024,1,1,0,1,0,,1.1.01,"});
  auto wObservacoes = [&](int prEmp) {
    return Linhas("select i.BDREFINV, coalesce(o.BDNOMEOBS, '-'), coalesce(o.BDCODEMP, 0) from OKA_EMP_TMOVINV i "
                  "left join OKA_BASE_TOBSERVACAO o on o.BDCODOBS = i.BDCODOBS where i.BDCODEMP = " +
                  std::to_string(prEmp) + " order by 1");
  };
  for (int wVez : {1, 2}) {
    for (int wEmp : {1, 2}) {
      SCOPED_TRACE(std::to_string(wVez) + "a vez, empresa " + std::to_string(wEmp));
      EXPECT_EQ(Escrita("importar inventario --empresa " + std::to_string(wEmp) + " " + teste::EmAspasShell(wArq), s), 0)
          << s;
      EXPECT_NE(s.find(wVez == 1 ? "documentos importados: 4; já gravados: 0;" : "documentos importados: 0; já gravados: 4;"),
                std::string::npos)
          << s;
      ConfereLivros("observações");
    }
    EXPECT_EQ(wObservacoes(1), (std::vector<std::string>{"202401|Estoque em poder de terceiros|1",
                                                          "202402|Estoque em poder de terceiros|1",
                                                          "202403|Mercadoria avariada|1", "202404|-|0"}));
    EXPECT_EQ(wObservacoes(2), (std::vector<std::string>{"202401|ESTOQUE EM PODER DE TERCEIROS|2",
                                                          "202402|ESTOQUE EM PODER DE TERCEIROS|2",
                                                          "202403|Mercadoria avariada|2", "202404|-|0"}));
    EXPECT_EQ(Valor("select count(distinct BDCODOBS) from OKA_EMP_TMOVINV where BDCODEMP = 2 and BDREFINV < 202403"), 1);
    EXPECT_EQ(Valor("select max(BDCODOBS) from OKA_EMP_TMOVINV where BDCODEMP = 2 and BDREFINV = 202401"), wDaOutra);
    // Each text once per company, none shared, none twice after the second run.
    EXPECT_EQ(Linhas("select BDCODEMP, BDNOMEOBS, BDCODTIPO from OKA_BASE_TOBSERVACAO order by 1, 2"),
              (std::vector<std::string>{"1|Estoque em poder de terceiros|124", "1|Mercadoria avariada|124",
                                        "2|ESTOQUE EM PODER DE TERCEIROS|128", "2|Mercadoria avariada|124"}));
  }
  EXPECT_EQ(Valor("select count(*) from TMP_OKA_BASE_TOBSERVACAO_TEMP"), 0);
}

// An observation text longer than a staged row holds is registered whole and linked, as a short one.
TEST_F(ImportarInventarioComando, ALongObservationTextIsRegisteredWhole) {
  std::string s;
  ASSERT_EQ(Escrita("importar sped --empresa 1 " + teste::EmAspasShell(GravaLinhas("sped1.txt", ArquivoSped("11222333000181", false))), s), 0) << s;
  std::string wTexto = "Mercadoria em poder de terceiros para industrializacao por encomenda";
  while (wTexto.size() < 180) wTexto += " conforme contrato de deposito";
  const std::string wArq = GravaLinhas("inventario.txt", {"P1,01/2024,10,2.5,0,25,0,,1.1.01,\"" + wTexto + "\""});
  for (const char* wVez : {"primeira", "segunda"}) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Escrita("importar inventario --empresa 1 " + teste::EmAspasShell(wArq), s), 0) << s;
    EXPECT_EQ(Linhas("select o.BDNOMEOBS from OKA_EMP_TMOVINV i join OKA_BASE_TOBSERVACAO o on o.BDCODOBS = i.BDCODOBS "
                     "where i.BDCODEMP = 1"),
              (std::vector<std::string>{wTexto}));
    EXPECT_EQ(Valor("select count(*) from OKA_BASE_TOBSERVACAO"), 1);
    ConfereLivros(wVez);
  }
}

TEST_F(ImportarInventarioComando, ARefusedLineAndAnUnknownProductAreToldAndBadCommandLines) {
  std::string s;
  ASSERT_EQ(Escrita("importar sped --empresa 1 " + teste::EmAspasShell(GravaLinhas("sped1.txt", ArquivoSped("11222333000181", false))), s), 0) << s;
  const std::string wArq = GravaLinhas("inventario.txt", {"P1,01/2024,10,2.5,0,25,0,,1.1.01", "P1,01/2024,10,2.5",
                                                          "P9,01/2024,1,1,0,1,0,,", "\"P1\",\"02/2024\",4,1,0,4,1,,"});
  EXPECT_EQ(Escrita("importar inventario --empresa 1 " + teste::EmAspasShell(wArq), s), 1) << s;
  EXPECT_NE(s.find("Linhas lidas: 4; documentos importados: 2; já gravados: 0; inconsistentes: 0; recusados: 2"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("Linha 2 do arquivo de inventário: 4 valores, o leiaute pede 9; a linha não foi importada."),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("Não foi possível vincular o produto da nota: 2"), std::string::npos) << s;
  EXPECT_EQ(Inventario(1), (std::vector<std::string>{"P1|202401|10,00|2,5|25,00|1|0", "P1|202402|4,00|1|4,00|2|0"}));
  ConfereLivros("linhas recusadas");
  // The other company holds no product P1: nothing of its own is stored, nothing of company 1 changes.
  EXPECT_EQ(Escrita("importar inventario --empresa 2 " + teste::EmAspasShell(wArq), s), 1) << s;
  EXPECT_NE(s.find("documentos importados: 0; "), std::string::npos) << s;
  EXPECT_EQ(Inventario(2), std::vector<std::string>{});
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVINV where BDCODEMP = 1"), 2);
  ConfereLivros("outra empresa");

  EXPECT_EQ(Escrita("importar inventario --empresa x " + teste::EmAspasShell(wArq), s), 2) << s;
  EXPECT_EQ(Escrita("importar inventario --empresa 1", s), 2) << s;
  EXPECT_EQ(Escrita("importar inventario --empresa 1 --inicio 2024-02-01 --fim 2024-01-01 " + teste::EmAspasShell(wArq), s), 2)
      << s;
  EXPECT_EQ(Escrita("importar inventario --empresa 9 " + teste::EmAspasShell(wArq), s), 1) << s;
  EXPECT_EQ(Escrita("importar inventario --empresa 1 " + teste::EmAspasShell((FPasta / "falta.txt").string()), s), 1) << s;
  EXPECT_NE(s.find("Arquivo não encontrado"), std::string::npos) << s;
}

}  // namespace ImportarInventarioComandoTest_
}  // namespace escrita
