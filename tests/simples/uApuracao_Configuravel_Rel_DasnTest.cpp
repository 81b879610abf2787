// The DASN annual report: the check of the plan's rows, the companies computed (head office with
// its establishments, enrolment 3 skipped), the rows kept only at the start or end of the period,
// text results, and the partner rows expanded per partner with their ordering keys.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/ExpressaoFormula.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/vcl/ControlesPadrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "simples/uOKA_BASE_TCONFDASNFORMDBMGR.h"
#include "simples/uOKA_REL_RELATORIO_CONFDBMGR.h"
#include "support/BancoTeste.h"
#include "support/NotasDeclaracoes.h"

using namespace escrita;

namespace {

struct LinhaRel_T40 {
  int Emp, Matriz, Quadro, Ref, Ordem;
  std::string Ordenacao, Descricao;
  Variant Valor;
  std::string Retorno;
};

class RelDasn_T40 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TEdit_Codigo_Search_KVT* FEmpresas = nullptr;
  TEdit_Codigo_Search_KVT* FPlano = nullptr;
  TEdit_Codigo_Search_KVT* FQuadro = nullptr;
  TEdit_Date_Padrao_KVT* FIni = nullptr;
  TEdit_Date_Padrao_KVT* FFim = nullptr;
  TRadioGroup_Padrao_KVT* FContabil = nullptr;
  TInconsistencias_KVT* FLista = nullptr;
  TRespondedorRoteiro FResp;
  std::unique_ptr<TInstalaRespondedor> FInst;
  static inline std::vector<std::string> Chamadas;

  void Sql(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    FInst = std::make_unique<TInstalaRespondedor>(FResp);
    Chamadas.clear();
    Sql("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODMATRIZ, BDCODENQFED) VALUES (1, 'Matriz', 'C1', NULL, 1)");
    Sql("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODMATRIZ, BDCODENQFED) VALUES (2, 'Filial', 'C2', 1, 1)");
    Sql("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODMATRIZ, BDCODENQFED) VALUES (3, 'Fora', 'C3', NULL, 3)");
    Sql("INSERT INTO OKA_BASE_TCONFDASN VALUES (1, 'Plano')");
    Sql("INSERT INTO OKA_BASE_TCONFDASNQ (BDCODQDASN, BDDESCQDASN, BDCODTIPO) VALUES (2, 'Quadro 2', 1)");
    Sql("INSERT INTO OKA_BASE_TCONFDASNQ (BDCODQDASN, BDDESCQDASN, BDCODTIPO) VALUES (3, 'Quadro 3', 1)");
    Form(2, 1, "1", "Receita", "EMP_T40() * 100");
    Form(2, 2, "2", "Texto", "'abc'");
    Form(3, 1, "1", "Estoque Inicial do período abrangido pela declaração", "5");
    Form(3, 2, "2", "Estoque Final do período abrangido pela declaração", "6");
    Form(3, 3, "3", "Ganhos de capital", "7");
    Form(3, 4, "4", "Inativa", "1", "TRUE");
    TRegistroFuncoesFormula::Registra("EMP_T40", [](const std::vector<Variant>&, const TContextoFormula& c) {
      return Variant(static_cast<double>(c.Empresa));
    });
    for (const char* f : {"TTSOCRENDISENTOS", "TTSOCDISTRIBLUCRO", "TTSOCRENDTRIBUTAVEL", "TTSOCIMPIRRETIDO"}) {
      std::string wNome = f;
      TRegistroFuncoesFormula::Registra(wNome, [wNome](const std::vector<Variant>& a, const TContextoFormula& c) {
        Chamadas.push_back(wNome + "(" + (a.empty() ? std::string() : a[0].AsString()) + ")@" + c.Referencia);
        return Variant(a.empty() ? 0.0 : a[0].AsFloat());
      });
    }
    FEmpresas = new TEdit_Codigo_Search_KVT(FDono.get());
    FEmpresas->SetMultiplaSelecao(true);
    FEmpresas->SetSelecionados({1});
    FPlano = new TEdit_Codigo_Search_KVT(FDono.get());
    FPlano->SetValor(1);
    FQuadro = new TEdit_Codigo_Search_KVT(FDono.get());
    FIni = new TEdit_Date_Padrao_KVT(FDono.get());
    FIni->SetReferencia(true);
    FFim = new TEdit_Date_Padrao_KVT(FDono.get());
    FFim->SetReferencia(true);
    Periodo("01/2024", "01/2024");
    FContabil = new TRadioGroup_Padrao_KVT(FDono.get());
    FContabil->SetItemIndex(0);
    FLista = new TInconsistencias_KVT(FDono.get());
  }
  void TearDown() override {
    for (const char* f : {"EMP_T40", "TTSOCRENDISENTOS", "TTSOCDISTRIBLUCRO", "TTSOCRENDTRIBUTAVEL", "TTSOCIMPIRRETIDO"})
      TRegistroFuncoesFormula::Remove(f);
  }

  void Form(int q, int c, const std::string& item, const std::string& desc, const std::string& f,
            const std::string& inativo = "FALSE") {
    std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
    Sql("INSERT INTO OKA_BASE_TCONFDASNFORM VALUES (1, " + std::to_string(q) + ", " + std::to_string(c) + ", " +
        (item == "NULL" ? item : "'" + item + "'") + ", '" + desc + "', '" + StringReplaceAspas(f) + "', '" + inativo + "')");
  }
  static std::string StringReplaceAspas(const std::string& s) {
    std::string w;
    for (char c : s) w += c == '\'' ? std::string("''") : std::string(1, c);
    return w;
  }
  void Periodo(const std::string& a, const std::string& b) {
    FIni->SetText(a);
    FFim->SetText(b);
  }

  TOKA_REL_RELATORIO_CONF* Relatorio() {
    TOKA_REL_RELATORIO_CONF* r = TOKA_REL_RELATORIO_CONF::CreateMgr(FDono.get(), true);
    r->SetEmpresa(FEmpresas);
    r->SetPlanoConfiguracao(FPlano);
    r->SetQuadro(FQuadro);
    r->SetRefInicial(FIni);
    r->SetRefFinal(FFim);
    r->SetContabil(FContabil);
    r->SetContabilItemIndex(0);
    r->SetInconsistencias(FLista);
    return r;
  }

  std::vector<LinhaRel_T40> Linhas() {
    std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
    w->CommandText("select * from OKA_REL_CONS_ANUAL_CONF order by BDREF, BDCODEMP, BDCODQPLACONSCONF, BDORDENACAO", eaOpen);
    std::vector<LinhaRel_T40> r;
    for (w->First(); !w->Eof(); w->Next())
      r.push_back({w->FN("BDCODEMP").AsInteger(), w->FN("BDCODMATRIZ").AsInteger(), w->FN("BDCODQPLACONSCONF").AsInteger(),
                   w->FN("BDREF").AsInteger(), w->FN("BDORDEM").AsInteger(), w->FN("BDORDENACAO").AsString(),
                   w->FN("BDDESCRICAO").AsString(), w->FN("BDVALOR").AsVariant(), w->FN("BDRETORNOFORMULA").AsString()});
    return r;
  }
};

TEST_F(RelDasn_T40, ItemEmBrancoParaAntesDeCalcularSemApagarNada) {
  Form(3, 5, "  ", "Sem item", "1");
  Sql("INSERT INTO OKA_REL_CONS_ANUAL_CONF (BDCODEMP, BDREF) VALUES (99, 202312)");
  Relatorio()->Execute(FDono.get());
  ASSERT_EQ(FLista->Count(), 1);
  EXPECT_EQ(FLista->Items(0).FTipo, tiErro);
  EXPECT_EQ(FLista->Items(0).FMensagem, "Quadro 3, Campo 5: Configuração inválida.");
  EXPECT_EQ(FLista->Items(0).FChave, "Plano 1");
  auto l = Linhas();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].Emp, 99);
}

TEST_F(RelDasn_T40, MatrizComFilialSelecionadaCalculaCadaEstabelecimentoUmaVez) {
  FEmpresas->SetSelecionados({1, 2, 3});
  Relatorio()->Execute(FDono.get());
  ASSERT_EQ(FLista->Count(), 1);
  EXPECT_EQ(FLista->Items(0).FMensagem, "Empresa: 3 não está enquadrada no Simples Nacional.");
  EXPECT_EQ(FLista->Items(0).FTipo, tiAtencao);
  std::map<int, int> wPorEmpresaQuadro3;
  int wQuadro2 = 0;
  for (const auto& r : Linhas()) {
    if (r.Quadro == 2) {
      ++wQuadro2;
      EXPECT_EQ(r.Emp, 1);
    } else {
      ++wPorEmpresaQuadro3[r.Emp];
      EXPECT_EQ(r.Matriz, 1);
    }
    EXPECT_NE(r.Descricao, "Inativa");
  }
  EXPECT_EQ(wQuadro2, 2);
  EXPECT_EQ(wPorEmpresaQuadro3[1], 3);
  EXPECT_EQ(wPorEmpresaQuadro3[2], 3);
  EXPECT_EQ(wPorEmpresaQuadro3.count(3), 0u);
}

// The document functions: quadro 2 counts the head office with its branch, the other quadros each
// establishment, month by month, with the period's documents read once.
TEST_F(RelDasn_T40, FuncoesDosDocumentosSomamMatrizComFilialNoQuadro2ECadaEstabelecimentoNosDemais) {
  Sql("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (501, 'Cliente', "
      "'27.865.757/0001-02', 'ISENTO', 3550308)");
  int wChave = 0;
  teste::GravaNotaDeclaracao(FDono.get(), true, 1, ++wChave, 202401, 501, {{5102000, "1234.56"}});
  teste::GravaNotaDeclaracao(FDono.get(), true, 2, ++wChave, 202401, 501, {{5102000, "765.44"}});
  teste::GravaNotaDeclaracao(FDono.get(), true, 1, ++wChave, 202402, 501, {{5102000, "100.00"}, {6102000, "50.00"}});
  teste::GravaNotaDeclaracao(FDono.get(), true, 2, ++wChave, 202403, 501, {{5102000, "999.99"}});
  Form(2, 3, "3", "Vendas", "VCS(5102)");
  Form(3, 5, "5", "Vendas do estabelecimento", "VCS(5102, 6102)");
  FEmpresas->SetSelecionados({1});
  Periodo("01/2024", "02/2024");
  Relatorio()->Execute(FDono.get());
  std::vector<std::string> w;
  for (const auto& r : Linhas())
    if (r.Descricao == "Vendas" || r.Descricao == "Vendas do estabelecimento")
      w.push_back(std::to_string(r.Ref) + " " + std::to_string(r.Emp) + " " + std::to_string(r.Quadro) + " " +
                  Currency(r.Valor.AsFloat()).ToString('.'));
  EXPECT_EQ(w, (std::vector<std::string>{"202401 1 2 2000", "202401 1 3 1234.56", "202401 2 3 765.44",
                                         "202402 1 2 100", "202402 1 3 150", "202402 2 3 0"}));
}

TEST_F(RelDasn_T40, FilialSozinhaNaoGeraLinhas) {
  FEmpresas->SetSelecionados({2});
  Relatorio()->Execute(FDono.get());
  EXPECT_TRUE(Linhas().empty());
}

TEST_F(RelDasn_T40, ValoresNumericosETextoNaTabelaDeResultados) {
  Relatorio()->Execute(FDono.get());
  bool wViuTexto = false, wViuReceita = false;
  for (const auto& r : Linhas()) {
    if (r.Descricao == "Texto") {
      wViuTexto = true;
      EXPECT_EQ(r.Retorno, "abc");
      EXPECT_TRUE(r.Valor.IsNull());
      EXPECT_EQ(r.Ordenacao, "02");
    }
    if (r.Descricao == "Receita") {
      wViuReceita = true;
      EXPECT_DOUBLE_EQ(r.Valor.AsFloat(), 100);
      EXPECT_EQ(r.Ref, 202401);
      EXPECT_EQ(r.Ordenacao, "01");
    }
  }
  EXPECT_TRUE(wViuTexto);
  EXPECT_TRUE(wViuReceita);
}

TEST_F(RelDasn_T40, InicioSoEmJaneiroFimEGanhosSoEmDezembro) {
  Periodo("01/2024", "12/2024");
  Relatorio()->Execute(FDono.get());
  int wLinhas = 0;
  for (const auto& r : Linhas()) {
    if (r.Emp != 1 || r.Quadro != 3) continue;
    ++wLinhas;
    const double v = r.Valor.AsFloat();
    if (r.Descricao.rfind("Estoque Inicial", 0) == 0) { EXPECT_DOUBLE_EQ(v, r.Ref == 202401 ? 5 : 0) << r.Ref; }
    if (r.Descricao.rfind("Estoque Final", 0) == 0) { EXPECT_DOUBLE_EQ(v, r.Ref == 202412 ? 6 : 0) << r.Ref; }
    if (r.Descricao == "Ganhos de capital") { EXPECT_DOUBLE_EQ(v, r.Ref == 202412 ? 7 : 0) << r.Ref; }
  }
  EXPECT_EQ(wLinhas, 36);
}

TEST_F(RelDasn_T40, FiltroDeQuadro) {
  FQuadro->SetValor(1);
  Relatorio()->Execute(FDono.get());
  EXPECT_TRUE(Linhas().empty());
  FQuadro->SetValor(2);
  Relatorio()->Execute(FDono.get());
  for (const auto& r : Linhas()) EXPECT_EQ(r.Quadro, 2);
  EXPECT_EQ(Linhas().size(), 2u);
  FQuadro->SetValor(3);
  Relatorio()->Execute(FDono.get());
  // Quadro 3 for every establishment of the group.
  for (const auto& r : Linhas()) EXPECT_EQ(r.Quadro, 3);
  EXPECT_EQ(Linhas().size(), 6u);
}

class RelDasnSocios_T40 : public RelDasn_T40 {
protected:
  void SetUp() override {
    RelDasn_T40::SetUp();
    Sql("DELETE FROM OKA_BASE_TCONFDASNFORM");
    Form(3, 1, "1", "Nome do Sócio", "0");
    Form(3, 2, "2", "CPF do Sócio", "0");
    Form(3, 3, "3", "Rendimentos isentos pagos ao sócio pela empresa", "TTSOCRENDISENTOS() + TTSOCDISTRIBLUCRO ()");
    Form(3, 4, "4", "Depois", "1");
    Sql("INSERT INTO EMPRESAS_TSOC VALUES (1, 11, '111.111.111-11')");
    Sql("INSERT INTO EMPRESAS_TSOC VALUES (1, 12, '222.222.222-22')");
    Sql("INSERT INTO EMPRESAS_TSOC VALUES (1, 13, '333.333.333-33')");
    Sql("INSERT INTO EMPRESAS_TSOC_REF (BDCODEMP, BDCODSOC, BDREFSOC, BDNOMSOC, BDRESPONSAVELSOC, BDDATAENTSOC, BDDATASAISOC) VALUES (1, 11, 202001, 'Ana', 'TRUE', '2020-01-01', NULL)");
    Sql("INSERT INTO EMPRESAS_TSOC_REF (BDCODEMP, BDCODSOC, BDREFSOC, BDNOMSOC, BDRESPONSAVELSOC, BDDATAENTSOC, BDDATASAISOC) VALUES (1, 12, 202001, 'Bruno', 'FALSE', '2020-01-01', NULL)");
    // Left before the period: not listed.
    Sql("INSERT INTO EMPRESAS_TSOC_REF (BDCODEMP, BDCODSOC, BDREFSOC, BDNOMSOC, BDRESPONSAVELSOC, BDDATAENTSOC, BDDATASAISOC) VALUES (1, 13, 202001, 'Carla', 'FALSE', '2020-01-01', '2023-06-30')");
    Sql("INSERT INTO EMPRESAS_TSOCCOTAS (BDCODEMP, BDCODSOC, BDREFCOTA, BDRENISECOTA, BDRENTRICOTA, BDPRESCOTA, "
        "BDIRFONTCOTA) VALUES (1, 11, 202401, 0, 0, 60, 0)");
    Sql("INSERT INTO EMPRESAS_TSOCCOTAS (BDCODEMP, BDCODSOC, BDREFCOTA, BDRENISECOTA, BDRENTRICOTA, BDPRESCOTA, "
        "BDIRFONTCOTA) VALUES (1, 12, 202401, 0, 0, 40, 0)");
  }
};

TEST_F(RelDasnSocios_T40, DoisSociosDaoChavesPorSocioEALinhaSeguinteContinua) {
  Relatorio()->Execute(FDono.get());
  std::vector<std::string> wChaves;
  std::map<std::string, std::string> wTexto;
  for (const auto& r : Linhas()) {
    if (r.Emp != 1 || r.Quadro != 3) continue;
    wChaves.push_back(r.Ordenacao);
    wTexto[r.Ordenacao] = r.Retorno;
  }
  std::vector<std::string> wEsperadas = {"07.1", "07.2", "07.3", "08.1", "08.2", "08.3", "10"};
  EXPECT_EQ(wChaves, wEsperadas);
  EXPECT_EQ(wTexto["07.1"], "Ana");
  EXPECT_EQ(wTexto["08.2"], "222.222.222-22");
  // The exempt-income formula is evaluated with the partner code in both functions, in the month of
  // the partner's quota row.
  std::vector<std::string> wEsperado = {"TTSOCRENDISENTOS(11)@202401", "TTSOCDISTRIBLUCRO(11)@202401",
                                        "TTSOCRENDISENTOS(12)@202401", "TTSOCDISTRIBLUCRO(12)@202401"};
  std::vector<std::string> wChamadas;
  for (const auto& c : Chamadas)
    if (c.find("()") == std::string::npos) wChamadas.push_back(c);
  // The head office, then its establishment 2 (the partner query is the head office's).
  ASSERT_EQ(wChamadas.size(), 8u);
  wChamadas.resize(4);
  EXPECT_EQ(wChamadas, wEsperado);
}

TEST_F(RelDasnSocios_T40, FormulaComOutroNomeSomaAsDuasFuncoes) {
  Sql("UPDATE OKA_BASE_TCONFDASNFORM SET BDFORMULADASN = 'EMP_T40() + TTSOCRENDISENTOS()' WHERE BDNUMCAMPODASN = 3");
  Relatorio()->Execute(FDono.get());
  double wSoma = 0;
  for (const auto& r : Linhas())
    if (r.Ordenacao == "07.3") wSoma = r.Valor.AsFloat();
  EXPECT_DOUBLE_EQ(wSoma, 22);  // TTSOCRENDISENTOS(11) + TTSOCDISTRIBLUCRO(11)
}

TEST_F(RelDasnSocios_T40, SemSociosAsLinhasSaoComuns) {
  Sql("DELETE FROM EMPRESAS_TSOC_REF");
  Relatorio()->Execute(FDono.get());
  std::vector<std::string> wChaves;
  for (const auto& r : Linhas())
    if (r.Emp == 1 && r.Quadro == 3) wChaves.push_back(r.Ordenacao);
  EXPECT_EQ(wChaves, (std::vector<std::string>{"01", "02", "03", "04"}));
}

}  // namespace

namespace {

TEST_F(RelDasnSocios_T40, SomandoFiliaisUmSocioDeDoisEstabelecimentosEUmaLinha) {
  Sql("INSERT INTO EMPRESAS_TSOC VALUES (2, 21, '111.111.111-11')");
  Sql("INSERT INTO EMPRESAS_TSOC_REF (BDCODEMP, BDCODSOC, BDREFSOC, BDNOMSOC, BDRESPONSAVELSOC, BDDATAENTSOC, BDDATASAISOC) VALUES (2, 21, 202001, 'Ana', 'FALSE', '2020-01-01', NULL)");
  Sql("INSERT INTO EMPRESAS_TSOCCOTAS (BDCODEMP, BDCODSOC, BDREFCOTA, BDRENISECOTA, BDRENTRICOTA, BDPRESCOTA, "
        "BDIRFONTCOTA) VALUES (2, 21, 202312, 5, 0, 10, 0)");
  Sql("UPDATE EMPRESAS_TSOCCOTAS SET BDRENISECOTA = 7 WHERE BDCODEMP = 1 AND BDCODSOC = 11");
  // A contributor of the payroll side refers to the final month.
  Sql("INSERT INTO HDW_EMP_TCOLCON_DOC VALUES (1, 1, '222.222.222-22')");
  Periodo("01/2024", "03/2024");
  TOKA_REL_RELATORIO_CONF* r = Relatorio();
  r->SetSomarRendFiliaisSoc(true);
  r->SetExportarSocInativos(false);
  r->Execute(FDono.get());
  EXPECT_EQ(r->GetSqlSocio(), nullptr);  // freed at the end of the run
  std::vector<std::string> wNomes;
  for (const auto& l : Linhas())
    if (l.Emp == 1 && l.Ref == 202401 && l.Ordenacao.size() == 4 && l.Ordenacao.substr(2) == ".1") wNomes.push_back(l.Retorno);
  EXPECT_EQ(wNomes, (std::vector<std::string>{"Ana", "Bruno"}));
  // Exempt-income calls carry the CPF digits as the partner code; Bruno (a contributor) refers to
  // the final month, so only in March does his month match.
  bool wViuCPF = false;
  for (const auto& c : Chamadas)
    if (c.find("TTSOCRENDISENTOS(11111111111)") == 0) wViuCPF = true;
  EXPECT_TRUE(wViuCPF);
}

}  // namespace
