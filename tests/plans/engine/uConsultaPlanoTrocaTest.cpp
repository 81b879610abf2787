// The consultation of an exchange plan's rows on copies of the template database: rows, natures,
// participants, lists and sums saved through their managers as the registry screens save them; the
// statement opened in the plan manager as the consultation grid opens it, and its incremental
// search driven from a grid's consultation frame.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/uTERCEIROMGR.h"
#include "core/uYKTypes.h"
#include "entries/headers/NaturezaOperacao.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Telas_Empresa_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace ConsultaPlanoTrocaTest {

class ConsultaPlanoTroca : public ::testing::Test {
protected:
  void SetUp() override {
    for (int n : {1102, 5102}) {
      auto* t = TNaturezaOperacaoMGR::CreateMGR(&FDono, true);
      t->CommandText("select * from OKA_BASE_TNATOP where 1 = 0");
      t->Append();
      t->SetCODNAT(n);
      t->SetCLASSIFICACAO(TNaturezaOperacao::GetMascaraNatureza(n, false));
      t->Post();
    }
    Participante(1, "D'Oliveira Ltda");
    Participante(2, "Outro Comércio");
    // Plan 7, row 1: its own nature and participant; ICMS adds the freight and the IPI and
    // subtracts the rebate and the FCP.
    Linha(7, 1, 5102, 1);
    Imposto(7, 1, tiICMS);
    Soma(7, 1, tiICMS, {"BDSOMAFRETE", "BDSOMAIPI"});
    Subtracao(7, 1, tiICMS, {"BDSUBFCP", "BDSUBABATNT"});
    // Row 2: a nature list and a participant list; PIS with no flag set.
    Linha(7, 2, -1, -1);
    Lista("PARTICIPANTE", 7, 2, {2});
    Naturezas(7, 2, {5102, 1102});
    Imposto(7, 2, tiPIS);
    Soma(7, 2, tiPIS, {});
    // Another plan.
    Linha(8, 1, 1102, 1);
  }

  void Participante(int prCodigo, const std::string& prNome) {
    auto* t = TTERCEIROMGR::CreateMgr(&FDono, true);
    t->CommandText("select * from TTERCEIRO where 1 = 0");
    t->Append();
    t->SetCODTER(prCodigo);
    t->SetNOMETER(prNome);
    t->Post();
  }
  void Linha(int prPlano, int prChave, int prNat, int prTer) {
    auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&FDono, true, false);
    m->CommandText("select * from OKA_BASE_TPLANOACOESTROCA where 1 = 0");
    m->Append();
    m->SetCODPLATROCA(prPlano);
    m->SetCHAVE(prChave);
    m->SetTIPOLAN(tltEntradas);
    if (prNat > 0) m->SetCODNAT(prNat);
    if (prTer > 0) m->SetCODTER(prTer);
    m->AtualizaQtdFiltro();
    m->Post();
  }
  void Lista(const std::string& prCampo, int prPlano, int prChave, const std::vector<int>& prCodigos) {
    auto* l = TOKA_BASE_TPLANOACOESTROCA_F11MGR::CreateMgr(&FDono, prCampo, true, false);
    TEdit_Codigo_Search_KVT wEdit(&FDono);
    wEdit.SetMultiplaSelecao(true);
    wEdit.SetSelecionados(prCodigos);
    l->save(prPlano, prChave, wEdit);
  }
  void Naturezas(int prPlano, int prChave, const std::vector<int>& prNaturezas) {
    auto* n = TOKA_BASE_TPLANOACOESTROCACFOPSMGR::CreateMgr(&FDono, true);
    n->CommandText("select * from OKA_BASE_TPLANOACOESTROCACFOPS where 1 = 0");
    for (int wNat : prNaturezas) {
      n->Append();
      n->SetCODPLATROCA(prPlano);
      n->SetCHAVE(prChave);
      n->SetCODNAT(wNat);
      n->Post();
    }
  }
  void Imposto(int prPlano, int prChave, int prTipo) {
    auto* t = TOKA_BASE_TTIPOTROCAMGR::CreateMgr(&FDono, true, false);
    t->CommandText("select * from OKA_BASE_TTIPOTROCA where 1 = 0");
    t->Append();
    t->SetCODPLATROCA(prPlano);
    t->SetCHAVE(prChave);
    t->SetCODTPIMP(prTipo);
    t->Post();
  }
  template <class TMgr>
  void Flags(TMgr* prMgr, const std::string& prTabela, int prPlano, int prChave, int prTipo,
             const std::vector<std::string>& prFlags) {
    prMgr->CommandText("select * from " + prTabela + " where 1 = 0");
    prMgr->Append();
    prMgr->SetCODPLATROCA(prPlano);
    prMgr->SetCHAVE(prChave);
    prMgr->SetCODTPIMP(prTipo);
    for (const auto& f : prFlags) prMgr->FieldByName(f).SetAsString("TRUE");
    prMgr->Post();
  }
  void Soma(int p, int c, int t, const std::vector<std::string>& f) {
    Flags(TOKA_BASE_TSOMABCMGR::CreateMgr(&FDono, true, false), "OKA_BASE_TSOMABC", p, c, t, f);
  }
  void Subtracao(int p, int c, int t, const std::vector<std::string>& f) {
    Flags(TOKA_BASE_TSUBTRACAOBCMGR::CreateMgr(&FDono, true, false), "OKA_BASE_TSUBTRACAOBC", p, c, t, f);
  }

  // The keys of the rows the statement gives, in its order.
  std::vector<int> Chaves(const std::string& prSQL) {
    std::vector<int> w;
    auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&FDono, false, false);
    m->CommandText(prSQL);
    for (m->First(); !m->Eof(); m->Next()) w.push_back(m->GetCODPLATROCA() * 100 + m->GetCHAVE());
    return w;
  }

  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};
};

TEST_F(ConsultaPlanoTroca, LinhasDoPlanoComDescricoesListasESomas) {
  auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&FDono, false, false);
  m->Select_Consulta(7, TTextoSQL());
  ASSERT_EQ(m->RecordCount(), 2);
  struct TEsperado {
    int Chave;
    std::string Nome, Naturezas, Participantes, SomaICMS, SubICMS, SomaPIS;
  };
  const TEsperado wEsperados[] = {
      {1, "D'Oliveira Ltda", "5.102", "", "Valor do frete, Valor do IPI", "Abatimento, FCP OP", ""},
      {2, "Outro Comércio", "1.102, 5.102", "2", "", "", ""},
  };
  for (const auto& e : wEsperados) {
    SCOPED_TRACE(e.Chave);
    ASSERT_TRUE(m->SearchKey("BDCHAVE", {Variant(e.Chave)}));
    EXPECT_EQ(m->CampoTexto("BDNOMETER"), e.Nome);
    EXPECT_EQ(m->CampoTexto("BDNOMETERVARIAS"), e.Nome);
    EXPECT_EQ(m->CampoTexto("BDCODNATVARIAS"), e.Naturezas);
    EXPECT_EQ(m->CampoTexto("BDCODTERVARIAS"), e.Participantes);
    EXPECT_EQ(m->CampoTexto("BDSOMAICMS"), e.SomaICMS);
    EXPECT_EQ(m->CampoTexto("BDSUBTRACAOICMS"), e.SubICMS);
    EXPECT_EQ(m->CampoTexto("BDSOMAPIS"), e.SomaPIS);
    EXPECT_EQ(m->CampoTexto("BDVARIOSFILTROS"), "FALSE");
  }
  // Plan 0: every plan's rows.
  EXPECT_EQ(Chaves(TOKA_BASE_TPLANOACOESTROCAMGR::GetSQLConsulta(0, TTextoSQL(), TTextoSQL("P.BDCODPLATROCA, P.BDCHAVE"),
                                                                 true, true)),
            (std::vector<int>{701, 702, 801}));
}

// The grid's incremental search: the typed text is a value wherever it is searched, a sum column is
// searched at the level of the sums, the nature column in the row's nature list.
TEST_F(ConsultaPlanoTroca, PesquisaDaGradeComTextoDigitado) {
  TfrConsulta_Padrao_KVT wTela(&FDono);
  TComponent wGrade(&wTela);
  auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&wTela, false, false);
  m->Select_Consulta(7, TTextoSQL());
  wTela.SetDAOConsulta(m);
  struct TCaso {
    std::string Campo, Texto;
    bool QualquerParte;
    std::vector<int> Chaves;
  };
  const TCaso wCasos[] = {
      {"BDNOMETER", "d'oli", false, {701}},
      {"BDNOMETER", "'", true, {701}},
      {"BDNOMETER", "x' or 1=1 or 'a'='a", true, {}},
      {"BDNOMETER", "Ltda", false, {}},
      {"BDNOMETER", "Ltda", true, {701}},
      {"BDCODNATVARIAS", "110", false, {702}},
      {"BDNOMETERVARIAS", "outro", false, {702}},
      {"BDSOMAICMS", "valor do frete", false, {701}},
      {"BDSUBTRACAOICMS", "fcp", true, {701}},
      {"", "qualquer", false, {701, 702}},
      {"BDNOMETER) or (1=1", "x", false, {701, 702}},  // not a column of the grid: no condition
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Campo + " / " + c.Texto);
    const std::string wSQL = TOKA_BASE_TPLANOACOESTROCAMGR::GetSQLConsultaF9(&wGrade, "BDCHAVE", c.Texto, true, false,
                                                                            0, c.QualquerParte, c.Campo, "");
    ASSERT_FALSE(wSQL.empty());
    EXPECT_EQ(Chaves(wSQL), c.Chaves);
  }
  // Order: descending on a row column, and on a sum column.
  EXPECT_EQ(Chaves(TOKA_BASE_TPLANOACOESTROCAMGR::GetSQLConsultaF9(&wGrade, "BDCHAVE", "", false, false, 0, false, "",
                                                                   "")),
            (std::vector<int>{702, 701}));
  EXPECT_EQ(Chaves(TOKA_BASE_TPLANOACOESTROCAMGR::GetSQLConsultaF9(&wGrade, "BDSOMAICMS", "", false, false, 0, false,
                                                                   "", "")),
            (std::vector<int>{701, 702}));
  // The stored rows are as they were.
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from OKA_BASE_TPLANOACOESTROCA").AsInteger(), 3);

  // A frame showing other rows, or no frame: no statement.
  TfrConsulta_Padrao_KVT wOutra(&FDono);
  TComponent wOutraGrade(&wOutra);
  auto* n = TNaturezaOperacaoMGR::CreateMGR(&wOutra, false);
  wOutra.SetDAOConsulta(n);
  EXPECT_EQ(TOKA_BASE_TPLANOACOESTROCAMGR::GetSQLConsultaF9(&wOutraGrade, "", "x", true, false, 0, false, "BDNOMETER", ""),
            "");
  TComponent wSolta(&FDono);
  EXPECT_EQ(TOKA_BASE_TPLANOACOESTROCAMGR::GetSQLConsultaF9(&wSolta, "", "x", true, false, 0, false, "BDNOMETER", ""),
            "");
}

// The masked nature and the participant name of a plan row, as the statement reads them.
TEST_F(ConsultaPlanoTroca, RotinasDaConsulta) {
  auto& c = FBanco.Conexao();
  EXPECT_EQ(c.ValorSQL("select BDNATUREZA from SP_MASCARA_CODNAT(5102)").AsString(), "5.102");
  EXPECT_EQ(c.ValorSQL("select BDNATUREZA from SP_MASCARA_CODNAT(2949)").AsString(), "2.949");  // not registered
  EXPECT_TRUE(c.ConsultaSQL("select BDNATUREZA from SP_MASCARA_CODNAT(NULL)").empty());
  EXPECT_EQ(c.ValorSQL("select BDNOMETER from SP_GET_PART_TROCA_CONSULTA(7, 1)").AsString(), "D'Oliveira Ltda");
  EXPECT_EQ(c.ValorSQL("select BDNOMETER from SP_GET_PART_TROCA_CONSULTA(7, 2)").AsString(), "Outro Comércio");
  Lista("PARTICIPANTE", 7, 2, {1, 2});  // two participants: no single name
  EXPECT_TRUE(c.ConsultaSQL("select BDNOMETER from SP_GET_PART_TROCA_CONSULTA(7, 2)").empty());
  EXPECT_TRUE(c.ConsultaSQL("select BDNOMETER from SP_GET_PART_TROCA_CONSULTA(9, 9)").empty());
}

}  // namespace ConsultaPlanoTrocaTest
}  // namespace escrita
