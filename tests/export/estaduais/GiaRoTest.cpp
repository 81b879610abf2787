// The Rondônia GIA as the host runs it: a company's plan evaluated over entries and exits saved through
// their managers (header, value rows of the main pass, per-nature rows of the quadros of types 264 and
// 268), a second run and a second company, the occurrences as the host's screen lists them, then the file
// written from the worksheet and the occurrences and checked against the layout's structure and against
// the worksheet's rows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "export/estaduais/uExportacao_GIARO_MGR.h"
#include "export/estaduais/uOKA_EMP_TGIAROGERDBMGR.h"
#include "platform/kvt/BaixaTarefa.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaDeclaracoes.h"
#include "support/EstruturaGiaSp.h"
#include "support/NotasDeclaracoes.h"
#include "support/OrfaosDocumentos.h"
#include "support/PastaTemporaria.h"

using namespace escrita;

namespace GiaRoTest_ {

using TItemGiaRo = teste::TItemNotaDeclaracao;

std::string ZRo(int n) { return std::string(n, '0'); }

}  // namespace GiaRoTest_

using namespace GiaRoTest_;

class GiaRo : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FResp;
  std::unique_ptr<TInstalaRespondedor> FInst;
  TInconsistencias_KVT* FLista = nullptr;
  int FChave = 0;
  std::string FPasta;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  long long Num(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }
  Currency Valor(const std::string& s) { return Con().ValorSQL(s).AsCurrency(); }

  void SetUp() override {
    FInst = std::make_unique<TInstalaRespondedor>(FResp);
    FLista = new TInconsistencias_KVT(FDono.get());
    FPasta = (teste::PastaDoProcesso() / ("giaro_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                 .string();
    std::filesystem::create_directories(FPasta);
    TBaixaTarefa::Limpa();
    SQL("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (1100205, 'Porto Velho', 21)");
    for (int e : {12, 13}) {
      TTextoSQL w("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODCID) values (");
      w << e << ", ";
      w.Literal("Comércio " + std::to_string(e));
      w << ", '12.345.678/0001-95', '0000000062521-3', 1100205)";
      SQL(w.Texto());
      TTextoSQL p("insert into OKA_BASE_TEMPPARESTRO (BDCODEMP, BDREFEMP, BDCODCONFGIARO) values (");
      p << e << ", 202301, 1)";
      SQL(p.Texto());
    }
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) values (501, 'Cliente RO', "
        "'22.333.444/0001-90', '00000000625213', 1100205)");
    SQL("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) values (9131, 'ICMS RO', '1211', 21)");
    SQL("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) values (9132, 'ICMS ST RO', '1633', 21)");
    SQL("insert into OKA_ESTADOS_TCONFGIARO (BDCODCONF, BDDESCGIARO) values (1, 'GIA-RO')");
    const struct {
      int Q;
      const char* Classe;
      int Tipo;
    } cQuadros[] = {{1, "01.01", 1},   {3, "01.02", 264},  {7, "01.03", 268},  {4, "04.01", 4},  {5, "05.01", 5},
                    {6, "06.01", 6},   {10, "10.11", 10},  {11, "10.12", 11},  {20, "20.01", 20}, {21, "30.01", 265},
                    {22, "30.02", 266}, {23, "30.03", 269}, {24, "30.04", 270}};
    for (const auto& q : cQuadros) {
      TTextoSQL w("insert into OKA_ESTADOS_TCONFGIAROQ (BDCODQUADRO, BDDESCQUADRO, BDCLASSIFICACAO, BDTIPO, BDCODTIPO) "
                  "values (");
      w << q.Q << ", 'Quadro', ";
      w.Literal(q.Classe);
      w << ", 1, " << q.Tipo << ")";
      SQL(w.Texto());
    }
    // Header items of registers 01 and 02 (9024 gives the revenue code of 02).
    Formula(1, 1, 9318, "VCS(5102)");
    Formula(1, 2, 9326, "VCE(1102)");
    Formula(1, 3, 9024, "VCS(5102) / 10", false, 9131);
    Formula(1, 4, 9296, "1234");
    Formula(1, 5, 9300, "12.3456");
    Formula(1, 6, 9999, "VCS(5102)", true);
    // Per nature: entries (quadro 3, field 11) and exits (quadro 7, fields 16 and 17).
    Formula(3, 11, 1, "NATENT('BDVLRCONTAB')");
    Formula(7, 16, 1, "NATSAI('BDVLRCONTAB')");
    Formula(7, 17, 2, "NATSAI('BDVLRICMS')");
    Formula(7, 18, 3, "NATSAI('BDBASEICMS')", true);
    Formula(4, 1, 1, "1");
    Formula(4, 2, 2, "VCS(5102) / 2");
    Formula(4, 3, 3, "1234.56");
    Formula(4, 4, 4, "VCE(1102)");
    Formula(5, 1, 1, "1");
    Formula(6, 1, 1, "1");
    Formula(6, 2, 2, "2");
    Formula(6, 3, 3, "3");
    for (int c = 1; c <= 5; ++c) Formula(10, c, c, std::to_string(c * 100), false, c > 3 ? 9132 : 0);
    for (int c = 1; c <= 5; ++c) Formula(11, c, c, std::to_string(c * 10), false, 9131);
    Formula(20, 1, 1, "VCS(5102)");
    for (int q = 21; q <= 24; ++q) Formula(q, 1, 1, "NATSAI('BDVLRCONTAB')");
  }
  void TearDown() override {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  void Formula(int prQuadro, int prCampo, int prItem, const std::string& prFormula, bool prInativo = false,
               int prReceita = 0) {
    TTextoSQL w(
        "insert into OKA_ESTADOS_TCONFGIAROFORM (BDCODCONF, BDCODQUADRO, BDNUMCAMPO, BDNUMITEM, BDDESCFORM, BDFORMULA, "
        "BDCAMPOINATIVO, BDCODREC) values (1, ");
    w << prQuadro << ", " << prCampo << ", " << prItem << ", 'campo', ";
    w.Literal(prFormula);
    w << ", ";
    w.Literal(prInativo ? "TRUE" : "FALSE");
    w << ", ";
    if (prReceita)
      w << prReceita << ")";
    else
      w << "null)";
    SQL(w.Texto());
  }

  // A document of company prEmp saved through its managers, with its items; answers its key.
  int Nota(bool prSaida, int prEmp, int prRef, const std::vector<TItemGiaRo>& prItens) {
    return teste::GravaNotaDeclaracao(FDono.get(), prSaida, prEmp, ++FChave, prRef, 501, prItens);
  }
  // Exits of 3.734,56 of 5.102 (two on one note), 500,00 of 5.405; an entry of 4.000,00 of 1.102.
  void MovimentoPadrao(int prEmp = 12, int prRef = 202403) {
    Nota(true, prEmp, prRef, {{5102000, "1000.00", "1000.00", "180.00"}, {5405000, "500.00"}, {5102000, "234.56", "234.56", "42.22"}});
    Nota(true, prEmp, prRef, {{5102000, "2500.00", "2500.00", "450.00"}});
    Nota(false, prEmp, prRef, {{1102000, "4000.00", "4000.00", "480.00"}});
  }
  void Ocorrencia(int prEmp, int prTipo, int prOrdem, int prRef, const char* prValor, const char* prReceita,
                  const char* prNumero, const char* prParcela) {
    TTextoSQL w("insert into OKA_EMP_TOCOGIARO (BDCODEMP, BDCODTIPOOCOGIA, BDORDEM, BDREFERENCIA, BDDESCRICAO, BDVALOR, "
                "BDCODREC, BDNUMERO, BDPARCELA) values (");
    w << prEmp << ", " << prTipo << ", " << prOrdem << ", " << prRef << ", 'ocorrência', " << Currency::Parse(prValor)
      << ", ";
    if (prReceita)
      w << StrToInt(prReceita);
    else
      w << "null";
    w << ", ";
    w.Literal(prNumero);
    w << ", ";
    w.Literal(prParcela);
    w << ")";
    SQL(w.Texto());
  }

  void Apura(std::vector<int> prEmpresas, int prRefIni, int prRefFim, bool prRetificadora = false) {
    auto* w = TOKA_EMP_TGIAROGERMGR::CreateMgr(FDono.get(), true);
    w->SetEmpresas(prEmpresas);
    w->SetRefIni(prRefIni);
    w->SetRefFim(prRefFim);
    w->SetPerApu(taMensal);
    w->SetInconsistencia(FLista);
    auto* r = new TCheckBox(FDono.get());
    r->SetChecked(prRetificadora);
    w->SetRetificadora(r);
    w->Execute(FDono.get());
  }
  std::string Le(const std::string& prArquivo) {
    std::ifstream in(prArquivo, std::ios::binary);
    std::stringstream b;
    b << in.rdbuf();
    const std::string w = b.str();
    EXPECT_EQ(teste::ProblemasEstruturaGiaRo(w), std::vector<std::string>{}) << prArquivo;
    return w;
  }
  TExportacao_GIARO_MGR* Exporta(std::vector<std::string> prEmpresas, int prRefIni, int prRefFim = 0) {
    auto* x = TExportacao_GIARO_MGR::CreateMgr(FDono.get());
    x->SetCaminho(FPasta);
    x->SetListEmpresasExpBlocoP(prEmpresas);
    x->SetReferenciaInicial(prRefIni);
    x->SetReferenciaFinal(prRefFim ? prRefFim : prRefIni);
    x->Exportar();
    for (const std::string& a : x->Arquivos()) Le(a);
    return x;
  }
};

TEST_F(GiaRo, TheWorksheetLeavesTheNatureQuadrosToTheNaturePassAndQuadrosOfOtherTypesToNone) {
  MovimentoPadrao();
  for (int wVez = 0; wVez < 2; ++wVez) {
    Apura({12}, 202403, 202403, wVez == 0);
    EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAROGER where BDCODEMP = 12 and BDCODPERIODO = 7 and BDREFERENCIA = "
                  "202403 and BDCODCONF = 1 and BDRETIFICADORA = '" +
                  std::string(wVez == 0 ? "TRUE" : "FALSE") + "'"),
              1);
    // Main pass: quadros 1 (5 active), 4 (4), 5 (1), 6 (3), 10 and 11 (5 each), 20 (1).
    EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAROGERREG where BDCODEMP = 12"), 24);
    EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAROGERREG where BDCODEMP = 12 and BDCODQUADRO in (3, 7, 21, 22, 23, "
                  "24)"),
              0);
    EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAROGERREG where BDCODEMP = 12 and BDCODQUADRO = 1 and BDNUMCAMPO = 6"),
              0);
    // Per nature: 1102 in quadro 3 field 11, 5102 and 5405 in quadro 7 fields 16 and 17; never the inactive
    // field 18, never the quadros of types 265, 266, 269 and 270.
    EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAROGERNAT where BDCODEMP = 12"), 5);
    EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAROGERNAT where BDCODEMP = 12 and (BDCODQUADRO > 7 or BDNUMCAMPO = "
                  "18)"),
              0);
    EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TGIAROGERNAT where BDCODEMP = 12 and BDCODQUADRO = 3 and BDNUMCAMPO = "
                    "11 and BDCODNAT = 1102000 and BDPREFIXONAT = 1102"),
              Currency::Parse("4000"));
    EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TGIAROGERNAT where BDCODEMP = 12 and BDCODQUADRO = 7 and BDNUMCAMPO = "
                    "16 and BDCODNAT = 5102000"),
              Currency::Parse("3734.56"));
  }

  MovimentoPadrao(13);
  Apura({12, 13}, 202403, 202403);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAROGERREG where BDCODEMP = 13"), 24);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAROGERNAT where BDCODEMP = 13"), 5);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAROGERNAT where BDCODEMP = 12"), 5);
}

TEST_F(GiaRo, TheOccurrencesListedAreThoseWithARevenueCodeAndAListedType) {
  Ocorrencia(12, 1, 1, 202403, "150.00", "9131", "1234", "1");
  Ocorrencia(12, 1, 2, 202403, "10.00", nullptr, "1235", "1");
  Ocorrencia(12, 9, 1, 202403, "20.00", "9131", "1236", "1");
  Ocorrencia(12, 3, 1, 202402, "30.00", "9132", "1237", "2");
  Ocorrencia(13, 1, 1, 202403, "40.00", "9131", "1238", "1");
  auto* o = TOKA_EMP_TOCOGIAROMGR::CreateMgr(FDono.get(), false);
  o->Consulta(12, 202403);
  std::vector<std::string> w;
  for (o->First(); !o->Eof(); o->Next())
    w.push_back(o->FN("BDNUMERO").AsString() + " " + o->FN("BDDESCREC").AsString() + " " +
                o->FN("BDDESCTIPO").AsString());
  EXPECT_EQ(w, std::vector<std::string>{"1234 ICMS RO Débito"});
  o->Consulta(12, 0);
  int n = 0;
  for (o->First(); !o->Eof(); o->Next()) ++n;
  EXPECT_EQ(n, 2);
}

TEST_F(GiaRo, TheFileWritesItsRegistersFromTheWorksheetAndTheOccurrences) {
  MovimentoPadrao();
  Ocorrencia(12, 1, 1, 202403, "150.00", "9131", "1234", "1");
  Ocorrencia(12, 3, 1, 202403, "12.3456", nullptr, "88", "2");
  Ocorrencia(12, 1, 3, 202402, "30.00", "9131", "1237", "1");
  Ocorrencia(13, 1, 1, 202403, "40.00", "9131", "1238", "1");
  for (int wVez = 0; wVez < 2; ++wVez) {
    Apura({12}, 202403, 202403, wVez == 1);
    TExportacao_GIARO_MGR* x = Exporta({"12"}, 202403);
    ASSERT_EQ(x->Arquivos().size(), 1u) << (x->Recusas().empty() ? "" : x->Recusas()[0]);
    EXPECT_EQ(std::filesystem::path(x->Arquivos()[0]).filename().string(), "GIAM_000012_202403.TXT");
    const auto l = teste::LinhasGiaSp(Le(x->Arquivos()[0]));
    const std::vector<std::string> wEsperado{
        "ukqwqyt3_m",
        "{01" "00000000625213" "202403" "20240331" "00000000000373456" "00000000000400000}",
        "{02" "1211" "20240301" "00000000000123400" "00000000000001235" + std::string(wVez == 1 ? "S" : "N") + "}",
        "{03" "1102" "00000000000400000}",
        "{03" "5102" "00000000000373456" "00000000000067222}",
        "{03" "5405" "00000000000050000" "00000000000000000}",
        // Quadro 4 rows 2 to 4; quadro 5 has one row, quadro 6 three: the missing ones in zeros.
        "{04" "00000000000186728" "00000000000123456" "00000000000400000}",
        "{05" + ZRo(34) + "}",
        "{06" "00000000000000200" "00000000000000300" + ZRo(34) + "}",
        // Code 11: three amounts and the revenue codes of the two further rows; code 12: three amounts.
        "{11" "00000000000010000" "00000000000020000" "00000000000030000" "1633" "1633}",
        "{12" "00000000000001000" "00000000000002000" "00000000000003000}",
        // By revenue code (none first), order and installment.
        "{90" "00000000000088" "02" "0000" "N" "00000000000001235}",
        "{90" "00000000001234" "01" "1211" "N" "00000000000015000}",
        "yhijeqp2_k"};
    EXPECT_EQ(l, wEsperado);
    EXPECT_EQ(l[l.size() - 2].size(), 42u);
  }
  EXPECT_EQ(TBaixaTarefa::Baixadas().size(), 2u);
}

TEST_F(GiaRo, TwoCompaniesGiveTwoFilesAndEachTaskOnceANegativeValueRefusesItsDeclaration) {
  MovimentoPadrao(12, 202402);
  MovimentoPadrao(12, 202403);
  MovimentoPadrao(13, 202403);
  Apura({12, 13}, 202402, 202403);
  // Company 13's February has a worksheet without movement (its values 0); April has none.
  TExportacao_GIARO_MGR* x = Exporta({"12", "13"}, 202402, 202404);
  EXPECT_EQ(x->Arquivos().size(), 4u);
  EXPECT_EQ(x->Recusas(), (std::vector<std::string>{
                              "Empresa 12, 04/2024: sem apuração da GIA-RO; rode antes \"escrita apurar gia-ro\".",
                              "Empresa 13, 04/2024: sem apuração da GIA-RO; rode antes \"escrita apurar gia-ro\"."}));
  const auto b = TBaixaTarefa::Baixadas();
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].Empresa, 12);
  EXPECT_EQ(b[1].Empresa, 13);

  TBaixaTarefa::Limpa();
  std::filesystem::remove_all(FPasta);
  std::filesystem::create_directories(FPasta);
  SQL("update OKA_EMP_TGIAROGERREG set BDVALOR = -1 where BDCODEMP = 12 and BDREFERENCIA = 202403 and BDCODQUADRO = 4 "
      "and BDNUMCAMPO = 3");
  x = Exporta({"12"}, 202402, 202403);
  EXPECT_EQ(x->Recusas(),
            std::vector<std::string>{"Empresa 12, 03/2024: valor negativo em registro 04, quadro 4 campo 3 (-1,00)"});
  ASSERT_EQ(x->Arquivos().size(), 1u);
  EXPECT_EQ(std::filesystem::path(x->Arquivos()[0]).filename().string(), "GIAM_000012_202402.TXT");
}

TEST_F(GiaRo, ThePostingPerCfopTakesEntriesFromQuadro3Field11AndExitsFromQuadro7Field16) {
  // The company posts ICMS by the CFOP totals of the assessment.
  SQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (12, 202401, 2)");
  SQL("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS) values (2, 4)");
  const struct {
    int Chave;
    const char* Formula;
    const char* Classe;
  } cContas[] = {{31, "NATVICMS(1102000)", "03.001.000000002.000000001.A00000117"},
                 {32, "NATPICMS(5102000)", "03.001.000000002.000000002.A00000118"},
                 {33, "NATPICMS(5405000)", "03.001.000000002.000000002.A00000118"}};
  for (const auto& c : cContas) {
    TTextoSQL w("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
                "BDCLASSIFBUSCA) values (");
    w << c.Chave << ", 2, ";
    w.Literal(c.Formula);
    w << ", 1130, 2130, ";
    w.Literal(c.Classe);
    w << ")";
    SQL(w.Texto());
  }
  MovimentoPadrao();
  for (int wVez = 0; wVez < 2; ++wVez) {
    Apura({12}, 202403, 202403);
    EXPECT_EQ(FLista->CountErrosContabeis(), 0);
    std::vector<std::string> w;
    for (const auto& l : Con().ConsultaSQL(
             "select L.BDVALOR from QNAB_EMPRESAS_TLAN L join TOL_OKA_EMP_TGIAROGER V on (V.BDCODEMP = L.BDCODEMP and "
             "V.BDCHAVE = L.BDCHAVE) where V.BDCODPERIODO = 7 and V.BDREFERENCIA = 202403 order by L.BDVALOR"))
      w.push_back(l[0].AsCurrency().ToString('.'));
    // Quadro 7 field 17 (the exits' ICMS) is not posted: only the pairs 3/11 and 7/16.
    EXPECT_EQ(w, (std::vector<std::string>{"500", "3734.56", "4000"}));
    // The per-nature rows are computed once.
    EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TGIAROGERNAT where BDCODEMP = 12 and BDCODQUADRO = 7 and BDNUMCAMPO = "
                    "16 and BDCODNAT = 5102000"),
              Currency::Parse("3734.56"));
  }
}
