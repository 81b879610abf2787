// The Espírito Santo GIA as the host runs it: a company's plan evaluated over entries and exits saved
// through their managers, per assessment type (header, value rows of the main pass, per-nature rows of
// the quadros of types 210 and 211, nature-group rows of the quadros of types 202 to 208 but 205), a
// second run and a second company, then the DIEF file written from the worksheet and checked against
// the layout's structure and against the worksheet's rows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "export/estaduais/uExportacao_GIAES_MGR.h"
#include "export/estaduais/uOKA_EMP_TGIAESGERDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/BaixaTarefa.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ProcessoRecontabilizacao.h"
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

namespace GiaEsTest_ {

using TItemGiaEs = teste::TItemNotaDeclaracao;

std::string Z(int n) { return std::string(n, '0'); }
std::string B(int n) { return std::string(n, ' '); }

}  // namespace GiaEsTest_

using namespace GiaEsTest_;

class GiaEs : public ::testing::Test {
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
    FPasta = (teste::PastaDoProcesso() / ("giaes_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                 .string();
    std::filesystem::create_directories(FPasta);
    TBaixaTarefa::Limpa();
    TAmbiente::SetReferenciaAtual(202404);
    SQL("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (3205309, 'Vitória', 8)");
    for (int e : {12, 13}) {
      TTextoSQL w("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODCID) values (");
      w << e << ", ";
      w.Literal("Comércio " + std::to_string(e));
      w << ", '12.345.678/0001-95', '08.123.456-7', 3205309)";
      SQL(w.Texto());
      TTextoSQL p("insert into OKA_BASE_TEMPPARESTES (BDCODEMP, BDREFEMP, BDCODCONFGIAES, BDDIAVCTOGIAES, BDTIPODECES) "
                  "values (");
      p << e << ", 202301, 1, 10, '1')";
      SQL(p.Texto());
    }
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) values (501, 'Cliente ES', "
        "'22.333.444/0001-90', '081234567', 3205309)");
    SQL("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) values (9121, 'ICMS ES', '1210', 8)");
    SQL("insert into OKA_ESTADOS_TCONFGIAES (BDCODCONF, BDDESCGIAES) values (1, 'GIA-ES')");
    const struct {
      int Q;
      const char* Classe;
      int Tipo;
    } cQuadros[] = {{1, "01.01", 1},   {2, "02.01", 2},   {3, "03.01 ", 3},  {4, "04.01", 4},   {12, "12.01", 12},
                    {18, "18.01", 210}, {19, "19.01", 211}, {5, "05.01", 202}, {8, "08.01", 203}, {6, "06.01", 205},
                    {7, "07.01", 201},  {9, "09.01", 204}};
    for (const auto& q : cQuadros) {
      TTextoSQL w("insert into OKA_ESTADOS_TCONFGIAESQ (BDCODQUADRO, BDDESCQUADRO, BDCLASSIFICACAO, BDTIPO, BDCODTIPO) "
                  "values (");
      w << q.Q << ", 'Quadro', ";
      w.Literal(q.Classe);
      w << ", 1, " << q.Tipo << ")";
      SQL(w.Texto());
    }
    Formula(1, 1, 1, "VCS(5102)");
    Formula(1, 2, 4, "VCS(5102) / 10");
    Formula(1, 3, 5, "VCS(5102) / 100", false, "Reservado");
    Formula(1, 4, 7, "VCS(5102) * 3", true);
    Formula(1, 18, 18, "VCS(5102)");
    Formula(2, 1, 10, "VCE(1102)");
    Formula(3, 1, 28, "VCS(5102)");
    Formula(3, 2, 37, "VCS(5102) / 4", false, "Outros créditos");
    Formula(4, 1, 43, "VCS(5102) / 2", false, "ICMS", 9121);
    Formula(4, 2, 44, "VCS(5102) - VCS(5102)", false, "ICMS", 9121);
    Formula(12, 1, 1, "VCS(5102)");
    Formula(12, 2, 2, "VCE(1102)");
    Formula(12, 4, 4, "VCS(5102) - VCS(5102)");
    Formula(18, 3, 3, "NATENT('BDVLRICMS')");
    Formula(19, 3, 3, "NATSAI('BDVLRICMS')");
    Formula(19, 9, 9, "NATSAI('BDVLRCONTAB')", true);
    Formula(5, 1, 1, "NATSAI('BDVLRCONTAB')");
    Formula(5, 2, 2, "NATSAI('BDBASEICMS')");
    Formula(5, 3, 4, "NATSAI('BDVLRCONTAB')", true);
    Formula(8, 1, 3, "NATSAI('BDVLRICMS')");
    Formula(9, 1, 5, "NATENT('BDVLRCONTAB')");
    Formula(6, 1, 1, "NATSAI('BDVLRCONTAB')");
    Formula(7, 1, 1, "VCS(5102)");
    // The nature groups: exits of 5.102 in quadros 5 and 8; entries of 1.102 nowhere (quadro 9 has no
    // group), exits of 5.405 in none.
    SQL("insert into OKA_BASE_TTABTOTAISNATES (BDCLASSNATGRUP, BDCODQUADRO, BDORDEMTTNAT) values ('5.102', 5, 1)");
    SQL("insert into OKA_BASE_TTABTOTAISNATES (BDCLASSNATGRUP, BDCODQUADRO, BDORDEMTTNAT) values ('5.102', 8, 1)");
    SQL("insert into OKA_BASE_TTABTOTAISNATES (BDCLASSNATGRUP, BDCODQUADRO, BDORDEMTTNAT) values ('1.102', 5, 2)");
    SQL("insert into OKA_BASE_TTABTOTAISNATES (BDCLASSNATGRUP, BDCODQUADRO, BDORDEMTTNAT) values ('5.102', 6, 1)");
  }
  void TearDown() override {
    TAmbiente::SetReferenciaAtual(0);
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  void Formula(int prQuadro, int prCampo, int prItem, const std::string& prFormula, bool prInativo = false,
               const std::string& prDescricao = "campo", int prReceita = 0) {
    TTextoSQL w(
        "insert into OKA_ESTADOS_TCONFGIAESFORM (BDCODCONF, BDCODQUADRO, BDNUMCAMPO, BDNUMITEM, BDDESCFORM, BDFORMULA, "
        "BDCAMPOINATIVO, BDCODREC) values (1, ");
    w << prQuadro << ", " << prCampo << ", " << prItem << ", ";
    w.Literal(prDescricao);
    w << ", ";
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
  int Nota(bool prSaida, int prEmp, int prRef, const std::vector<TItemGiaEs>& prItens) {
    return teste::GravaNotaDeclaracao(FDono.get(), prSaida, prEmp, ++FChave, prRef, 501, prItens);
  }
  // Exits of 3.734,56 of 5.102 (two on one note), 500,00 of 5.405; an entry of 4.000,00 of 1.102.
  void MovimentoPadrao(int prEmp = 12, int prRef = 202403) {
    Nota(true, prEmp, prRef, {{5102000, "1000.00", "1000.00", "180.00"}, {5405000, "500.00"}, {5102000, "234.56", "234.56", "42.22"}});
    Nota(true, prEmp, prRef, {{5102000, "2500.00", "2500.00", "450.00"}});
    Nota(false, prEmp, prRef, {{1102000, "4000.00", "4000.00", "480.00"}});
  }

  struct TTela {
    int Tipo = 0;
    bool Estoque = false;
    std::string Dia;
    bool DiaHabilitado = true;
  };
  void Apura(std::vector<int> prEmpresas, int prRefIni, int prRefFim, const TTela& prTela) {
    auto* w = TOKA_EMP_TGIAESGERMGR::CreateMgr(FDono.get(), true);
    w->SetEmpresas(prEmpresas);
    w->SetRefIni(prRefIni);
    w->SetRefFim(prRefFim);
    w->SetPerApu(taMensal);
    w->SetInconsistencia(FLista);
    auto* t = new TComboBox(FDono.get());
    for (const char* c : {"Normal", "Fundap", "Sem Fundap"}) t->AddItem(c, nullptr);
    t->SetItemIndex(prTela.Tipo);
    w->setTipoApuracao(t);
    auto* e = new TCheckBox(FDono.get());
    e->SetChecked(prTela.Estoque);
    w->SetEstoques(e);
    auto* d = new TEdit(FDono.get());
    d->SetText(prTela.Dia);
    d->SetEnabled(prTela.DiaHabilitado);
    w->SetDiaMundMunicipio(d);
    w->Execute(FDono.get());
  }
  void Apura(std::vector<int> prEmpresas, int prRefIni, int prRefFim) {
    Apura(std::move(prEmpresas), prRefIni, prRefFim, TTela{0, false, "", true});
  }
  std::string Le(const std::string& prArquivo) {
    std::ifstream in(prArquivo, std::ios::binary);
    std::stringstream b;
    b << in.rdbuf();
    const std::string w = b.str();
    EXPECT_EQ(teste::ProblemasEstruturaGiaEs(w), std::vector<std::string>{}) << prArquivo;
    return w;
  }
  TExportacao_GIAES_MGR* Exporta(std::vector<std::string> prEmpresas, int prRefIni, int prRefFim = 0, int prTipo = 0,
                                 bool prRetificadora = false) {
    auto* x = TExportacao_GIAES_MGR::CreateMgr(FDono.get());
    x->SetCaminho(FPasta);
    x->SetListEmpresasExpBlocoP(prEmpresas);
    x->SetReferenciaInicial(prRefIni);
    x->SetReferenciaFinal(prRefFim ? prRefFim : prRefIni);
    x->SetTipoApuracao(prTipo);
    x->SetRetificadora(prRetificadora);
    x->Exportar();
    for (const std::string& a : x->Arquivos()) Le(a);
    return x;
  }
  long long Linhas(const std::string& prTabela, int prEmp, int prTipo, const std::string& prMais = "") {
    TTextoSQL w("select count(*) from ");
    w.Identificador(prTabela) << " where BDCODEMP = " << prEmp << " and BDTIPOAPU = " << prTipo;
    return Num(w.Texto() + prMais);
  }
};

TEST_F(GiaEs, EachAssessmentTypeKeepsItsOwnRowsAndEachPassItsOwnQuadros) {
  MovimentoPadrao();
  Apura({12}, 202403, 202403, TTela{0, true, "15", true});
  Apura({12}, 202403, 202403, TTela{1, false, "15", false});
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAESGER where BDCODEMP = 12 and BDCODPERIODO = 7 and BDREFERENCIA = "
                "202403 and BDCODCONF = 1 and BDTIPOAPU = 0 and BDESTOQUE = 'TRUE' and BDDIAMUDANCA = 15"),
            1);
  // The day of the change of municipality is not written from a disabled edit, nor from a blank one.
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAESGER where BDCODEMP = 12 and BDTIPOAPU = 1 and BDESTOQUE = 'FALSE' "
                "and BDDIAMUDANCA is null"),
            1);
  for (int t : {0, 1}) {
    // Main pass: quadros 1 (4 active), 2 (1), 3, 4 (2 each), 12 (3); never the per-nature or group quadros.
    EXPECT_EQ(Linhas("OKA_EMP_TGIAESGERREG", 12, t), 12) << t;
    EXPECT_EQ(Linhas("OKA_EMP_TGIAESGERREG", 12, t, " and BDCODQUADRO in (5, 6, 7, 8, 9, 18, 19)"), 0) << t;
    EXPECT_EQ(Linhas("OKA_EMP_TGIAESGERREG", 12, t, " and BDCODQUADRO = 1 and BDNUMCAMPO = 4"), 0) << t;
    // Per nature: quadro 18 (1102) and 19 (5102, 5405), the inactive field 9 nowhere.
    EXPECT_EQ(Linhas("OKA_EMP_TGIAESGERNAT", 12, t), 3) << t;
    EXPECT_EQ(Linhas("OKA_EMP_TGIAESGERNAT", 12, t, " and BDCODQUADRO = 19 and BDNUMCAMPO = 3 and BDCODNAT = 5102000 "
                                                    "and BDPREFIXONAT = 5102 and BDVALOR = 672.22"),
              1)
        << t;
    // Nature groups: 5.102 in quadros 5 (fields 1 and 2) and 8; not 5.405 (no group), not the entry of
    // 1.102 of quadro 9 (its group is of quadro 5), not quadro 6 (type 205), not the inactive field.
    EXPECT_EQ(Linhas("OKA_EMP_TGIAESTTNAT", 12, t), 3) << t;
    EXPECT_EQ(Linhas("OKA_EMP_TGIAESTTNAT", 12, t, " and BDCODQUADRO = 5 and BDNUMCAMPO = 1 and BDORDEMTTNAT = 1 and "
                                                   "BDVALOR = 3734.56"),
              1)
        << t;
    EXPECT_EQ(Linhas("OKA_EMP_TGIAESTTNAT", 12, t, " and BDCODQUADRO in (6, 9)"), 0) << t;
  }

  // Recalculating type 1 with another movement replaces its rows and leaves type 0's as they were.
  Nota(true, 12, 202403, {{5102000, "1000.00", "1000.00", "180.00"}});
  Apura({12}, 202403, 202403, TTela{1, false, "", true});
  EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TGIAESGERREG where BDCODEMP = 12 and BDTIPOAPU = 1 and BDCODQUADRO = 1 "
                  "and BDNUMCAMPO = 1"),
            Currency::Parse("4734.56"));
  EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TGIAESGERREG where BDCODEMP = 12 and BDTIPOAPU = 0 and BDCODQUADRO = 1 "
                  "and BDNUMCAMPO = 1"),
            Currency::Parse("3734.56"));
  EXPECT_EQ(Linhas("OKA_EMP_TGIAESGERREG", 12, 1), 12);
  EXPECT_EQ(Linhas("OKA_EMP_TGIAESTTNAT", 12, 1), 3);
  EXPECT_EQ(Linhas("OKA_EMP_TGIAESTTNAT", 12, 0), 3);
  EXPECT_EQ(Valor("select sum(BDVALOR) from OKA_EMP_TGIAESTTNAT where BDCODEMP = 12 and BDTIPOAPU = 1 and BDCODQUADRO = 8"),
            Currency::Parse("852.22"));

  // A second company with the first: the same rows, the first's as they were.
  MovimentoPadrao(13);
  Apura({12, 13}, 202403, 202403);
  EXPECT_EQ(Linhas("OKA_EMP_TGIAESGERREG", 13, 0), 12);
  EXPECT_EQ(Linhas("OKA_EMP_TGIAESGERNAT", 13, 0), 3);
  EXPECT_EQ(Linhas("OKA_EMP_TGIAESTTNAT", 13, 0), 3);
  EXPECT_EQ(Linhas("OKA_EMP_TGIAESGERREG", 12, 0), 12);
  EXPECT_EQ(Linhas("OKA_EMP_TGIAESGERREG", 12, 1), 12);

  // Deleting a header takes exactly its calculation's rows.
  SQL("delete from OKA_EMP_TGIAESGER where BDCODEMP = 12 and BDTIPOAPU = 1");
  for (const char* t : {"OKA_EMP_TGIAESGERREG", "OKA_EMP_TGIAESGERNAT", "OKA_EMP_TGIAESTTNAT"}) {
    EXPECT_EQ(Linhas(t, 12, 1), 0) << t;
    EXPECT_GT(Linhas(t, 12, 0), 0) << t;
  }
}

TEST_F(GiaEs, TheFileWritesEachRegisterAtItsPositionsFromTheWorksheet) {
  MovimentoPadrao();
  Apura({12}, 202403, 202403, TTela{0, true, "", true});
  for (int wVez = 0; wVez < 2; ++wVez) {
    if (wVez == 1) Apura({12}, 202403, 202403, TTela{0, true, "", true});
    TExportacao_GIAES_MGR* x = Exporta({"12"}, 202403);
    ASSERT_EQ(x->Arquivos().size(), 1u) << (x->Recusas().empty() ? "" : x->Recusas()[0]);
    EXPECT_EQ(std::filesystem::path(x->Arquivos()[0]).filename().string(), "DIEF_12_202403.TXT");
    const auto l = teste::LinhasGiaSp(Le(x->Arquivos()[0]));
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[0], "1Arquivo de carga DIEF");
    // Register 2: item 3 and item 7 (inactive) have no row and keep their places in zeros; item 5 is
    // "Reservado": 30 blanks and its amount; the 4-decimal values rounded to cents.
    EXPECT_EQ(l[1], "2" "081234567" "03" "2024" "1" "00000373456" + Z(11) + "00000037346" + B(30) + "00000003735" +
                        Z(11) + "00000400000" + Z(11) + Z(11) + B(30) + Z(11) + Z(11) + Z(11) + "00000373456" +
                        Z(11 * 5) + B(30) + Z(11) + B(30) + Z(11) + B(30) + Z(11) + "1");
    // Register 3 from the quadro classified "03.01 " (a trailing blank), item 38 missing.
    EXPECT_EQ(l[2], "3" "00000373456" + Z(88) + B(15) + "Outros créditos" + "00000093364" + B(30) + Z(11) +
                        B(30) + Z(11) + B(30) + Z(11) + B(30) + Z(11) + B(30) + Z(11));
    // Register 4: item 43 with its revenue code and due date; item 44 of 0 in zeros.
    EXPECT_EQ(l[3], "4" "1210" "10032024" "00000186728" + Z(23 * 7));
    // Register 5: group 5.102 as "5102", items 1, 2 (quadro 5) and 3 (quadro 8).
    EXPECT_EQ(l[4], "5" "5102" "00000373456" "00000373456" "00000067222" + Z(22));
    EXPECT_EQ(l[5], "F" "00000000373456" + Z(144));
    EXPECT_EQ(l[6], "N" "0000373456" "0000400000" + Z(20));
    // Registers 2 (5 rows), 3 (2 rows + 8), 4 (2 rows), 5 (1), F (8), N (4).
    EXPECT_EQ(l[7], "D" "00030" "00030" "00000" "00000");
  }
  EXPECT_EQ(TBaixaTarefa::Baixadas().size(), 2u);
}

TEST_F(GiaEs, TwoCompaniesAndTwoReferencesGiveFourFilesEachWithItsOwnCounts) {
  MovimentoPadrao(12, 202402);
  MovimentoPadrao(12, 202403);
  MovimentoPadrao(13, 202403);
  Nota(true, 13, 202402, {{5102000, "100.00", "100.00", "12.00"}});
  Apura({12, 13}, 202402, 202403);
  TExportacao_GIAES_MGR* x = Exporta({"12", "13"}, 202402, 202403);
  ASSERT_EQ(x->Arquivos().size(), 4u);
  std::vector<std::string> wNomes, wFechamentos;
  for (const std::string& a : x->Arquivos()) {
    wNomes.push_back(std::filesystem::path(a).filename().string());
    const auto l = teste::LinhasGiaSp(Le(a));
    EXPECT_EQ(l.front(), "1Arquivo de carga DIEF");
    wFechamentos.push_back(l.back());
  }
  EXPECT_EQ(wNomes, (std::vector<std::string>{"DIEF_12_202402.TXT", "DIEF_12_202403.TXT", "DIEF_13_202402.TXT",
                                               "DIEF_13_202403.TXT"}));
  // No stock flag: no register N; company 13's February has no entry, so quadro 2 still has its row.
  EXPECT_EQ(wFechamentos, (std::vector<std::string>{"D0002600026" + Z(10), "D0002600026" + Z(10),
                                                    "D0002600026" + Z(10), "D0002600026" + Z(10)}));
  // Every company's task once.
  EXPECT_EQ(TBaixaTarefa::Baixadas().size(), 2u);
  // The other assessment type has no worksheet: nothing written, each month refused.
  TBaixaTarefa::Limpa();
  std::filesystem::remove_all(FPasta);
  std::filesystem::create_directories(FPasta);
  x = Exporta({"12"}, 202402, 202403, 2);
  EXPECT_TRUE(x->Arquivos().empty());
  EXPECT_EQ(x->Recusas(), (std::vector<std::string>{
                              "Empresa 12, 02/2024: sem apuração da GIA-ES do tipo 2; rode antes \"escrita apurar gia-es\".",
                              "Empresa 12, 03/2024: sem apuração da GIA-ES do tipo 2; rode antes \"escrita apurar gia-es\"."}));
  EXPECT_TRUE(TBaixaTarefa::Baixadas().empty());
}

TEST_F(GiaEs, TheDeclarationKindComparesYearAndMonth) {
  const struct {
    int Ref, Atual;
    bool Retificadora;
    const char* Tipo;
  } cCasos[] = {{202312, 202401, false, "1"}, {202312, 202401, true, "2"}, {202401, 202403, false, "3"},
                {202401, 202403, true, "4"},  {202403, 202403, false, "1"}, {202402, 202403, false, "1"},
                {202311, 202401, false, "3"}, {202303, 202404, false, "3"}};
  for (const auto& c : cCasos)
    EXPECT_EQ(TExportacao_GIAES_MGR::TipoDeclaracao(c.Ref, c.Atual, c.Retificadora), c.Tipo)
        << c.Ref << " em " << c.Atual;
  // In the file: a 2023 reference sent in 2024 is late, the same month rectifying too.
  MovimentoPadrao(12, 202303);
  Apura({12}, 202303, 202303);
  TExportacao_GIAES_MGR* x = Exporta({"12"}, 202303, 0, 0, true);
  ASSERT_EQ(x->Arquivos().size(), 1u);
  EXPECT_EQ(teste::CampoGiaSp(teste::LinhasGiaSp(Le(x->Arquivos()[0]))[1], 11, 7), "0320234");
}

TEST_F(GiaEs, ANegativeAmountRefusesTheDeclarationNamingRegisterAndField) {
  MovimentoPadrao();
  MovimentoPadrao(13);
  Apura({12, 13}, 202403, 202403);
  SQL("update OKA_EMP_TGIAESGERREG set BDVALOR = -1 where BDCODEMP = 12 and BDCODQUADRO = 3 and BDNUMCAMPO = 2");
  TExportacao_GIAES_MGR* x = Exporta({"12", "13"}, 202403);
  EXPECT_EQ(x->Recusas(),
            std::vector<std::string>{"Empresa 12, 03/2024: valor negativo em registro 3, quadro 3 campo 2 (-1,00)"});
  ASSERT_EQ(x->Arquivos().size(), 1u);
  EXPECT_EQ(std::filesystem::path(x->Arquivos()[0]).filename().string(), "DIEF_13_202403.TXT");
  EXPECT_FALSE(std::filesystem::exists(FPasta + "/DIEF_12_202403.TXT"));
}

TEST_F(GiaEs, EachAssessmentTypePostsItsCfopTotalsFromQuadros18And19Field3WithItsOwnLinks) {
  SQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (12, 202401, 2)");
  SQL("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS) values (2, 4)");
  const struct {
    int Chave;
    const char* Formula;
    const char* Classe;
  } cContas[] = {{31, "NATVICMS(1102000)", "03.001.000000002.000000001.A00000117"},
                 {32, "NATPICMS(5102000)", "03.001.000000002.000000002.A00000118"}};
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
  auto Lancados = [&](int prTipo) {
    std::vector<std::string> w;
    TTextoSQL s("select L.BDVALOR from QNAB_EMPRESAS_TLAN L join TOL_OKA_EMP_TGIAESGER V on (V.BDCODEMP = L.BDCODEMP "
                "and V.BDCHAVE = L.BDCHAVE) where V.BDCODPERIODO = 7 and V.BDREFERENCIA = 202403 and V.BDTIPOAPU = ");
    s << prTipo << " order by L.BDVALOR";
    for (const auto& l : Con().ConsultaSQL(s.Texto())) w.push_back(l[0].AsCurrency().ToString('.'));
    return w;
  };
  Apura({12}, 202403, 202403, TTela{0, false, "", true});
  Apura({12}, 202403, 202403, TTela{1, false, "", true});
  EXPECT_EQ(FLista->CountErrosContabeis(), 0);
  // Entries' ICMS of 1.102 (quadro 18) and exits' of 5.102 (quadro 19); 5.405 has no ICMS to post.
  EXPECT_EQ(Lancados(0), (std::vector<std::string>{"480", "672.22"}));
  EXPECT_EQ(Lancados(1), (std::vector<std::string>{"480", "672.22"}));
  EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TGIAESGERNAT where BDCODEMP = 12 and BDTIPOAPU = 1 and BDCODQUADRO = 19 "
                  "and BDCODNAT = 5102000"),
            Currency::Parse("672.22"));
  // Recalculating type 1 replaces its postings only.
  Nota(true, 12, 202403, {{5102000, "1000.00", "1000.00", "180.00"}});
  Apura({12}, 202403, 202403, TTela{1, false, "", true});
  EXPECT_EQ(Lancados(0), (std::vector<std::string>{"480", "672.22"}));
  EXPECT_EQ(Lancados(1), (std::vector<std::string>{"480", "852.22"}));

  // A re-posting of the period posts each calculation again with its own type.
  SQL("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS) values (6, 4)");
  for (const auto& c : cContas) {
    TTextoSQL w("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
                "BDCLASSIFBUSCA) values (");
    w << c.Chave + 10 << ", 6, ";
    w.Literal(c.Formula);
    w << ", 1140, 2140, ";
    w.Literal(c.Classe);
    w << ")";
    SQL(w.Texto());
  }
  auto* r = TOKA_EMP_TGIAESGERMGR::CreateMgr(FDono.get(), true);
  TProcessoRecontabilizacaoMGR wProcesso(FDono.get(), &Con());
  wProcesso.AddDAO(r, [r](TDateTime i, TDateTime f, int p, int e) { return r->GetScriptDeleteIntermediarios(i, f, p, e); });
  EXPECT_TRUE(wProcesso.Executa(12, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), 6, FLista));
  EXPECT_EQ(FLista->CountErrosContabeis(), 0);
  EXPECT_EQ(Lancados(0), (std::vector<std::string>{"480", "672.22"}));
  EXPECT_EQ(Lancados(1), (std::vector<std::string>{"480", "852.22"}));
  EXPECT_EQ(Num("select count(*) from QNAB_EMPRESAS_TLAN where BDCODEMP = 12 and BDDEBITO = 1140"), 4);
}

TEST_F(GiaEs, TheOccurrencesListedAreTheCompanysOfTheReferenceAndOfAListedType) {
  auto* o = TOKA_EMP_TOCOGIAESMGR::CreateMgr(FDono.get(), true);
  const struct {
    int Emp, Tipo, Ref;
    const char* Descricao;
  } cOcorrencias[] = {{12, 1, 202403, "débito"}, {12, 3, 202403, "crédito"}, {12, 9, 202403, "sem tipo"},
                      {12, 1, 202402, "outro mês"}, {13, 1, 202403, "outra empresa"}};
  o->CommandText("select * from OKA_EMP_TOCOGIAES where BDCODEMP is null");
  for (const auto& c : cOcorrencias) {
    o->Append();
    o->FN("BDCODEMP").SetAsInteger(c.Emp);
    o->FN("BDCODTIPOOCO").SetAsInteger(c.Tipo);
    o->FN("BDORDEM").SetAsInteger(o->getChaveServidorLancamentoOcorrencia(c.Emp, c.Tipo, 0));
    o->FN("BDREFERENCIA").SetAsInteger(c.Ref);
    o->FN("BDDESCRICAO").SetAsString(c.Descricao);
    o->FN("BDVALOR").SetAsCurrency(Currency::Parse("1500.00"));
    o->Post();
  }
  o->Consulta(12, 202403);
  std::vector<std::string> w;
  for (o->First(); !o->Eof(); o->Next()) w.push_back(o->FN("BDDESCRICAO").AsString());
  EXPECT_EQ(w, (std::vector<std::string>{"débito", "crédito"}));
}
