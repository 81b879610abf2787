// Redução Z readings in the EFD Contribuições as a user produces them: an EFD ICMS/IPI file with
// two readings of a cash register (C400/C405 with their totalizers, items and PIS/COFINS extension
// lines, C490) and a reading of a transport-ticket machine (D350/D355/D365/D370) imported by
// "escrita importar sped", then "escrita exportar efd-contribuicoes": C400 with its C405, C481 and
// C485 summed to the cent, C489 once for a process of several readings, D350 per reading and
// situation (none for a reading without PIS/COFINS), M400/M800 of the revenue without
// contribution, the structure and block 9 of the file; a second import and a second export give
// the same file; the other company's file has no reading, nor a company of another criterion; the
// lines of one ticket reading add up in its D350.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/CentrosCustoLeiturasTeste.h"
#include "app/ComandoTeste.h"
#include "core/uOKA_EMP_TPROCREFC890DBMGR.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"
#include "support/ConteudoEfdContribuicoes.h"
#include "support/EstruturaEfdContribuicoes.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ReducaoZEfdContribuicoesComandoTest_ {

namespace fs = std::filesystem;

// Company 1's March: machine 1 reads on the 6th (a taxed item under its 18 % total, an item taxed
// by quantity under the substitution total) and on the 5th (the taxed item, a monophasic one under
// the substitution total); machine 2, of transport tickets, on the 7th.
const std::vector<std::string> cSped = {
    "|0000|017|0|01032024|31032024|DEMO|11222333000181||SP|123|3550308||B|1|",
    "|0001|0|",
    "|0190|UN|UNIDADE|",
    "|0200|P1|Produto 1|||UN|00|22021000||22||18,00||",
    "|0200|P2|Produto 2|||UN|00|22030000||22||0,00||",
    "|0200|P3|Produto 3|||UN|00|22029000||22||0,00||",
    "|0990|7|",
    "|C001|0|",
    "|C400|2D|ECF-IF|SERIE-A|1|",
    "|C405|06032024|1235|568|180|10300,00|200,00|",
    "|C420|01T1800|200,00|01||",
    "|C425|P1|2|UN|200,00|3,30|15,20|",
    "|C425_KVT_PIS|01|200,00|1,6500|0|0|",
    "|C425_KVT_COFINS|01|200,00|7,6000|0|0|",
    "|C420|F1|30,00|||",
    "|C425|P3|10|UN|30,00|5,00|23,00|",
    "|C425_KVT_PIS|03|0|0|10|0,5000|",
    "|C425_KVT_COFINS|03|0|0|10|2,3000|",
    "|C490|000|5102|18,00|200,00|200,00|36,00||",
    "|C490|060|5405|0|30,00|0|0||",
    "|C405|05032024|1234|567|100|10100,00|250,00|",
    "|C420|01T1800|150,00|01||",
    "|C425|P1|3|UN|150,00|2,48|11,40|",
    "|C425_KVT_PIS|01|150,00|1,6500|0|0|",
    "|C425_KVT_COFINS|01|150,00|7,6000|0|0|",
    "|C420|F1|100,00|||",
    "|C425|P2|4|UN|100,00|0|0|",
    "|C425_KVT_PIS|04|0|0|0|0|",
    "|C425_KVT_COFINS|04|0|0|0|0|",
    "|C490|000|5102|18,00|150,00|150,00|27,00||",
    "|C490|060|5405|0|100,00|0|0||",
    "|C990|25|",
    "|D001|0|",
    "|D350|2E|ECF-BIL|SERIE-B|2|",
    "|D355|07032024|12|40|300|5000,00|120,00|",
    "|D365|01T1200|120,00|01||",
    "|D370|3550308|120,00|4|120,00|14,40|",
    "|D390|000|5357|12,00|120,00|0|0|0|120,00|14,40||",
    "|D990|7|",
    "|9001|1|",
    "|9990|2|",
    "|9999|43|"};

class ReducaoZEfdContribuicoesComando : public teste::TComandoTeste {
protected:
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  // Companies 1 (profile B: the readings' items, C425, are kept) and 2, both filing their
  // documents one by one from January, and the natures of operation of the readings' CFOP, as the
  // registry of the office has them.
  void Empresas() {
    std::string s;
    ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
    ASSERT_EQ(Escrita("empresa alterar --codigo 1 --perfil B", s), 0) << s;
    for (const char* c : {"1", "2"})
      ASSERT_EQ(Escrita(std::string("empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo ") + c +
                            " --desde 202401 --incidencia 3 --criterio 3",
                        s),
                0)
          << s;
    for (int n : {5102000, 5405000, 5357000})
      FBanco.Conexao().ExecSQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (" +
                               std::to_string(n) + ", '" + std::to_string(n / 1000) + "')");
  }
  // The PIS/COFINS the user gives the lines of the ticket machine's readings (under their rate
  // totals) on the reading's screen: situation 01 at 3 % of COFINS, the PIS at prAliqPis of the
  // line's value, by the line's ICMS rate total (BDORDEMICMS 1, 2, ...).
  void SituacaoBilhetes(const std::vector<std::string>& prAliqPis) {
    for (size_t i = 0; i < prAliqPis.size(); ++i)
      FBanco.Conexao().ExecSQL(
          "UPDATE OKA_EMP_TREDZC425ALIQ SET BDCODCSTPIS = 1, BDCODCSTCOF = 1, BDVL_BC_PIS = BDVLRACU, BDALIQ_PIS = " +
          prAliqPis[i] + ", BDVLRPIS = ROUND(BDVLRACU * " + prAliqPis[i] +
          " / 100, 2), BDVL_BC_COFINS = BDVLRACU, BDALIQ_COFINS = 3, BDVLRCOFINS = ROUND(BDVLRACU * 0.03, 2)"
          " WHERE BDCODEMP = 1 AND BDORDEMICMS = " + std::to_string(i + 1) +
          " AND BDCHAVE IN (SELECT Z.BDCHAVE FROM OKA_EMP_TREDZ Z JOIN OKA_BASE_TCADMAQMRC M ON (M.BDCODEMP ="
          " Z.BDCODEMP AND M.BDORDEMMAQ = Z.BDORDEMMAQ) WHERE M.BDTIPOMAQ = 3)");
  }
  void Importa(const std::vector<std::string>& prLinhas) {
    std::string wTexto, s;
    for (const auto& l : prLinhas) wTexto += l + "\r\n";
    const fs::path p = FPasta / "sped.txt";
    std::ofstream(p, std::ios::binary) << wTexto;
    ASSERT_EQ(Escrita("importar sped --empresa 1 " + teste::EmAspasShell(p.string()), s), 0) << s;
  }
  // Exports March of companies 1 and 2 into prPasta; answers company prEmpresa's file, checked
  // against the layout.
  std::string Exporta(const std::string& prPasta, int prEmpresa = 1, const std::string& prMais = "") {
    std::string s;
    const fs::path wSaida = FPasta / prPasta;
    fs::create_directories(wSaida);
    EXPECT_EQ(Escrita("exportar efd-contribuicoes --empresa 1,2 --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
                          teste::EmAspasShell(wSaida.string()) + prMais,
                      s),
              0)
        << s;
    std::ifstream f(wSaida / ("SPED_CONTRIBUICOES_00000" + std::to_string(prEmpresa) + "_032024.txt"), std::ios::binary);
    std::stringstream b;
    b << f.rdbuf();
    EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(b.str()), std::vector<std::string>{}) << b.str();
    EXPECT_EQ(teste::ProblemasConteudoEfdContribuicoes(b.str()), std::vector<std::string>{}) << b.str();
    return b.str();
  }
  static std::vector<std::string> Registros(const std::string& prArquivo, std::initializer_list<const char*> prRegs) {
    std::vector<std::string> w;
    for (const std::string& l : teste::LinhasEfd(prArquivo))
      for (const char* r : prRegs)
        if (l.rfind(std::string("|") + r + "|", 0) == 0) w.push_back(l);
    return w;
  }
};

TEST_F(ReducaoZEfdContribuicoesComando, ImportedReadingsComeOutInC400AndD350TwiceTheSame) {
  std::string s;
  ASSERT_NO_FATAL_FAILURE(Empresas());
  // A judicial process of company 1 that covers its readings (movement 4), as its screen saves it.
  {
    TComponent wDono(nullptr);
    auto* m = TOKA_EMP_TPROCREFC890MGR::CreateMgr(&wDono, true);
    m->GetSelect_Edit(1, 0);
    const int wChave = m->GetChave_Servidor(1);
    m->Append();
    m->SetCODEMP(1);
    m->SetCHAVE(wChave);
    m->SetORDEMINDORIG(1);
    m->SetORDEMACAO(Variant(1));
    m->SetNUMPROC("0001234-56.2024.4.03.6100");
    m->SetDTINIVIG(Variant(EncodeDate(2024, 1, 1)));
    m->SetPERIODOLAN(Variant(0));
    m->SetMOVIMENTO(4);
    m->Post();
  }
  Importa(cSped);
  ConfereLivros();
  // The monophasic item's nature of revenue (M410/M810), given to its product by command; the
  // natures' table is not one the database comes with, so its row is the office's.
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDCST) values (1, 406, '04')");
  ASSERT_EQ(Escrita("produtos alterar --empresa 1 --codigo P2 --natureza-receita 406", s), 0) << s;
  // Without PIS/COFINS on its line (the file has none for it) the ticket machine's reading has
  // nothing to declare.
  EXPECT_TRUE(Registros(Exporta("sem"), {"D350"}).empty());
  SituacaoBilhetes({"0.65"});
  const std::string wArquivo = Exporta("a");

  // One C400 for machine 1 (its type and series), its readings in date order (CRO in its three
  // digits), each with its PIS lines and then its COFINS lines by situation and item: the base
  // form, and the quantity form for the item taxed by quantity.
  EXPECT_EQ(Registros(wArquivo, {"C010", "C400", "C405", "C481", "C485", "C489"}),
            (std::vector<std::string>{
                "|C010|11222333000181|2|",
                "|C400|2D|1|SERIE-A|1|",
                "|C405|05032024|234|567|100|10100,00|250,00|",
                "|C481|01|150,00|150,00|1,6500|||2,48|P1||",
                "|C481|04|100,00|0,00|0,0000|||0,00|P2||",
                "|C485|01|150,00|150,00|7,6000|||11,40|P1||",
                "|C485|04|100,00|0,00|0,0000|||0,00|P2||",
                "|C405|06032024|235|568|180|10300,00|200,00|",
                "|C481|01|200,00|200,00|1,6500|||3,30|P1||",
                "|C481|03|30,00|||10,000|0,5000|5,00|P3||",
                "|C485|01|200,00|200,00|7,6000|||15,20|P1||",
                "|C485|03|30,00|||10,000|2,3000|23,00|P3||",
                "|C489|0001234-56.2024.4.03.6100|1|"}))
      << wArquivo;
  // The ticket machine's reading in D350 under its establishment, once.
  EXPECT_EQ(Registros(wArquivo, {"D010", "D350", "D359"}),
            (std::vector<std::string>{
                "|D010|11222333000181|",
                "|D350|2E|4|SERIE-B|07032024|12|40|300|5000,00|120,00|01|120,00|0,6500|||0,78|01|120,00|3,0000|||3,60||"}))
      << wArquivo;
  // The monophasic revenue without contribution, once in each collector, under its product's nature.
  EXPECT_EQ(Registros(wArquivo, {"M400", "M410", "M800", "M810"}),
            (std::vector<std::string>{"|M400|04|100,00|||", "|M410|406|100,00|||", "|M800|04|100,00|||",
                                      "|M810|406|100,00|||"}))
      << wArquivo;
  for (const char* r : {"0190", "0200"}) EXPECT_FALSE(Registros(wArquivo, {r}).empty()) << r;

  // With the revenue composition, the readings' lines of COFINS situation 01 to 09 are gross
  // revenue of block C: 150 + 100 on the 5th, 200 + 30 on the 6th.
  {
    const std::vector<std::string> w0900 = Registros(Exporta("composicao", 1, " --composicao-receita"), {"0900"});
    ASSERT_EQ(w0900.size(), 1u);
    EXPECT_EQ(teste::CamposEfd(w0900[0])[4], "480,00") << w0900[0];
  }

  // The other company's file has no reading.
  const std::string wOutra = Exporta("a2", 2);
  EXPECT_TRUE(Registros(wOutra, {"C010", "C400", "C405", "C481", "C485", "D010", "D350", "M400"}).empty()) << wOutra;

  // The file imported again replaces the readings: the second export is the same file.
  Importa(cSped);
  ConfereLivros();
  SituacaoBilhetes({"0.65"});
  EXPECT_EQ(Exporta("b"), wArquivo);

  // A company that does not keep its documents one by one (criterion 2) files no reading.
  ASSERT_EQ(Escrita("empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo 1 --desde 202403 --incidencia 3 --criterio 2", s), 0) << s;
  EXPECT_TRUE(Registros(Exporta("c"), {"C400", "C405", "C481", "D350"}).empty());
  ConfereLivros();
}

// Three lines of one ticket reading at one situation (by three rate totals, given three PIS rates)
// make one D350 whose gross sale and PIS/COFINS are those of the three lines.
TEST_F(ReducaoZEfdContribuicoesComando, TheLinesOfOneTicketReadingAddUpInItsD350) {
  ASSERT_NO_FATAL_FAILURE(Empresas());
  Importa({"|0000|017|0|01032024|31032024|DEMO|11222333000181||SP|123|3550308||B|1|", "|0001|0|", "|0990|2|",
           "|C001|1|", "|C990|2|", "|D001|0|", "|D350|2E|ECF-BIL|SERIE-B|2|",
           "|D355|07032024|12|40|300|5000,00|250,00|", "|D365|01T1200|120,00|01||",
           "|D370|3550308|120,00|4|120,00|14,40|", "|D365|02T0700|80,00|02||", "|D370|3550308|80,00|2|80,00|5,60|",
           "|D365|03T0400|50,00|03||", "|D370|3550308|50,00|1|50,00|2,00|",
           "|D390|000|5357|12,00|120,00|0|0|0|120,00|14,40||", "|D390|000|5357|7,00|80,00|0|0|0|80,00|5,60||",
           "|D390|000|5357|4,00|50,00|0|0|0|50,00|2,00||", "|D990|13|", "|9001|1|", "|9990|2|", "|9999|21|"});
  SituacaoBilhetes({"0.65", "1.65", "0.80"});
  const std::string wArquivo = Exporta("a");
  EXPECT_EQ(Registros(wArquivo, {"D350"}),
            (std::vector<std::string>{
                "|D350|2E|4|SERIE-B|07032024|12|40|300|5000,00|250,00|01|250,00|0,6500|||2,50|01|250,00|3,0000|||7,50||"}))
      << wArquivo;
  ConfereLivros();
}

// A reading's item whose PIS/COFINS situation was never given (no extension lines in the file)
// gives no C481/C485 and no revenue in block M; the other item of the reading is written.
TEST_F(ReducaoZEfdContribuicoesComando, AnItemWithoutPisSituationGivesNoC481NorBlockM) {
  ASSERT_NO_FATAL_FAILURE(Empresas());
  Importa({"|0000|017|0|01032024|31032024|DEMO|11222333000181||SP|123|3550308||B|1|", "|0001|0|",
           "|0190|UN|UNIDADE|", "|0200|P1|Produto 1|||UN|00|22021000||22||18,00||",
           "|0200|P2|Produto 2|||UN|00|22030000||22||0,00||", "|0990|5|", "|C001|0|", "|C400|2D|ECF-IF|SERIE-A|1|",
           "|C405|05032024|1234|567|100|10100,00|250,00|", "|C420|01T1800|150,00|01||",
           "|C425|P1|3|UN|150,00|2,48|11,40|", "|C425_KVT_PIS|01|150,00|1,6500|0|0|",
           "|C425_KVT_COFINS|01|150,00|7,6000|0|0|", "|C420|F1|100,00|||", "|C425|P2|4|UN|100,00|0|0|",
           "|C490|000|5102|18,00|150,00|150,00|27,00||", "|C490|060|5405|0|100,00|0|0||", "|C990|14|", "|9001|1|",
           "|9990|2|", "|9999|21|"});
  ConfereLivros();
  const std::string wArquivo = Exporta("a");
  EXPECT_EQ(Registros(wArquivo, {"C481", "C485", "M400", "M410", "M800", "M810"}),
            (std::vector<std::string>{"|C481|01|150,00|150,00|1,6500|||2,48|P1||",
                                      "|C485|01|150,00|150,00|7,6000|||11,40|P1||"}))
      << wArquivo;
  ConfereLivros();
}

// The company's automatic cost-centre plan, applied by "escrita importar sped" at the end of the run
// to the readings' per-CFOP lines (C490, D390), gives the stored lines their cost centres, each line's
// adding up to it: the substitution lines 60/40, every other line whole; a second import stores them
// once, in place of the first's; company 2, without a plan, gets none.
TEST_F(ReducaoZEfdContribuicoesComando, ImportedReadingsTakeTheCompanysCostCentrePlanOnceWhateverTheRuns) {
  ASSERT_NO_FATAL_FAILURE(Empresas());
  teste::PlanoCentrosCustoLeituras(FBanco.Conexao(), 1, 3, 5);
  const std::vector<std::string> cEsperadas = {"5|5102000|150.00|73|150.00|1", "5|5405000|100.00|71|60.00|1",
                                               "5|5405000|100.00|72|40.00|1", "6|5102000|200.00|73|200.00|1",
                                               "6|5405000|30.00|71|18.00|1",  "6|5405000|30.00|72|12.00|1",
                                               "7|5357000|120.00|73|120.00|1"};
  for (int wVez = 0; wVez < 2; ++wVez) {
    SCOPED_TRACE(wVez);
    Importa(cSped);
    EXPECT_EQ(teste::CentrosCustoLeituras(FBanco, 1), cEsperadas);
    EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from TMP_OKA_EMP_TMOVCCREDZ_TEMP").AsInteger(), 0);
    ConfereLivros();
  }
  std::string s, t;
  for (const std::string& l : cSped)
    t += (l.rfind("|0000|", 0) == 0 ? std::string("|0000|017|0|01032024|31032024|OUTRA|11444777000161||SP|123|3550308||B|1|")
                                     : l) + "\r\n";
  const fs::path p = FPasta / "outra.txt";
  std::ofstream(p, std::ios::binary) << t;
  ASSERT_EQ(Escrita("importar sped --empresa 2 " + teste::EmAspasShell(p.string()), s), 0) << s;
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from OKA_EMP_TREDZ where BDCODEMP = 2").AsInteger(), 3);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from OKA_EMP_TMOVCCREDZ where BDCODEMP = 2").AsInteger(), 0);
  EXPECT_EQ(teste::CentrosCustoLeituras(FBanco, 1), cEsperadas);
  ConfereLivros();
}

}  // namespace ReducaoZEfdContribuicoesComandoTest_
}  // namespace escrita
