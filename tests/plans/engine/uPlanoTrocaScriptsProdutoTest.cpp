// The product lines of stored entries in a period run, on copies of the template database: the
// plan rows stored as the plan screen stores them and matched by the plan manager of a run; what
// the product-line family hands the builders for a matched row (the builders' statements are tested
// with the builders).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "support/CenarioLivros.h"
#include "plans/scripts/DadosScriptLancProduto.h"
#include "plans/scripts/DadosScriptF500.h"
#include "plans/scripts/DadosScriptM220620.h"
#include "plans/scripts/DadosScriptRedZ.h"
#include "plans/scripts/DadosScriptRetencaoSer.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "entries/items/uOKA_EMP_TA170.h"
#include "PlanoTrocaTeste.h"

namespace escrita {
namespace uPlanoTrocaScriptsProdutoTest {

using M = TOKA_BASE_TPLANOACOESTROCAMGR;
constexpr int cPlanoSP = 9;

void ColunaSP(M& m, const char* c, const Variant& v) { teste::ColunaPlano(m, c, v); }

class ScriptsProduto : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TConexaoBanco& c = FBanco.Conexao();
  TComponent FDono{nullptr};
  // The run's screen: its check boxes, the PIS and COFINS ones ticked.
  TFiltrosTelaTroca FTela{&FDono};
  TCheckBox_Padrao_KVT FPIS{&FDono}, FCofins{&FDono}, FISS{&FDono}, FIPI{&FDono};

  void SetUp() override {
    TAmbiente::SetReferenciaAtual(202403);
    c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Empresa')");
    c.ExecSQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values (1, 9, 202401, 1)");
    FTela.SetEditckPIS(&FPIS);
    FTela.SetEditckCofins(&FCofins);
    FTela.SetEditckISS(&FISS);
    FTela.SetEditckIPI(&FIPI);
    FPIS.SetChecked(true);
    FCofins.SetChecked(true);
  }
  // The run of kind prTipo and its plan manager, loaded; the row the line prParametro fits.
  struct TRodada {
    TPlanoTrocaLancamentosMGR Execucao{nullptr};
    M* Plano = nullptr;
    TParametroFiltroTroca Parametro;
    TStringList Script;
    int Chave = 0;
    TLinhaPlanoPeriodo Linha(TRotaPlanoPeriodo prRota) {
      TLinhaPlanoPeriodo l;
      l.Rota = prRota;
      l.Execucao = &Execucao;
      l.Plano = Plano;
      l.Parametro = &Parametro;
      l.ChavePlano = Chave;
      l.Script = &Script;
      return l;
    }
  };
  void Prepara(TRodada& r, TTipoLancTroca prTipo, int prTipoLinha, int prCodNat = 0, const char* prClasse = "") {
    r.Execucao.TipoTrocaLancTroca = prTipo;
    r.Plano = M::CreateMgr(&r.Execucao, false, false);
    r.Plano->SetFiltrosTelaTroca(&FTela);
    r.Plano->SetDAOAcoesExistentes(1, 202403, 0, &FTela, prTipo, cPlanoSP);
    r.Parametro.SetiTIPOLAN(prTipoLinha);
    r.Parametro.SetiCODEMP(1);
    r.Parametro.SetiCHAVE(40);
    r.Parametro.SetiCODNAT(prCodNat);
    r.Parametro.SetsCLASSNAT(prClasse);
    r.Chave = r.Plano->GetChaveAcoes(&r.Parametro, cPlanoSP);
  }
  // The company row of the run's month, as the run reads it.
  TEmpresasMGR* Empresa(TRodada& r) {
    auto* e = TEmpresasMGR::CreateMgr(&r.Execucao);
    e->CommandText("Select * from SP_CONSULTAEMPRESAS_SIS(202403,1,NULL)", eaOpen);
    return e;
  }
  // A nature of the registry, as its screen stores it.
  void Natureza(int prCodigo, const char* prClasse, bool prDevolucao) {
    auto* n = TNaturezaOperacaoMGR::CreateMGR(&FDono, true);
    n->CommandText("select * from OKA_BASE_TNATOP where 1 = 0");
    n->Append();
    n->SetCODNAT(prCodigo);
    n->SetTIPONAT(0);
    n->SetCLASSIFICACAO(prClasse);
    n->FN("BDDEVOL").SetAsString(prDevolucao ? "TRUE" : "FALSE");
    n->Post();
  }
};

TEST_F(ScriptsProduto, NaturezaDeCreditoNaEntradaDeReceitaNaSaida) {
  teste::GravaLinhaPlano(FDono, cPlanoSP, 1, "", [](M& m) {
    ColunaSP(m, "BDNATCRECOFINSACAO", Variant(2));
    ColunaSP(m, "BDCODNATBCCOFACAO", Variant(7));
    ColunaSP(m, "BDNATRECCOFINSACAO", Variant(2));
    ColunaSP(m, "BDCODNATRECCOFACAO", Variant(405));
    ColunaSP(m, "BDALIQPISACAO", Variant(4));
    ColunaSP(m, "BDALIQPIS", Variant(Currency::Parse("1.65")));
  });
  struct TCaso {
    TTipoLancTroca Tipo;
    bool Credito;
  };
  for (const TCaso& k : {TCaso{tltEntradas, true}, TCaso{tltSaidas, false}}) {
    TRodada r;
    Prepara(r, k.Tipo, k.Tipo);
    ASSERT_EQ(r.Chave, 1) << k.Tipo;
    r.Plano->AplicaAcoesMovProdSql(r.Linha(rppMovProd));
    TDadosScriptLancProduto* b = r.Plano->GetDadosScriptLancProduto();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->FCodNatBC.Vazio(), !k.Credito) << k.Tipo;
    EXPECT_EQ(b->FCodNatRec.Vazio(), k.Credito) << k.Tipo;
    // PIS ticked: its rate; IPI not ticked: nothing of it; the builder works for the run's lines.
    EXPECT_FALSE(b->FAliqPIS.Vazio());
    EXPECT_TRUE(b->FAliqIPI.Vazio());
    EXPECT_EQ(b->FChaveTroca, 1);
    EXPECT_EQ(b->FListaSqlTroca, &r.Script);
    // Entries or exits, nothing of the M220/M620 for a line that is no return.
    EXPECT_EQ(r.Plano->GetDadosScriptM220620(), nullptr);
  }
}

TEST_F(ScriptsProduto, DevolucaoSoComCreditoDeDevolucaoNosParametros) {
  Natureza(1202000, "1.202", true);
  // Row 1 fits the return nature and keeps it.
  teste::GravaLinhaPlano(FDono, cPlanoSP, 1, "", [](M& m) {
    m.SetTIPOLAN(tltEntradas);
    m.SetCODNAT(1202000);
    ColunaSP(m, "BDALIQPISACAO", Variant(4));
  });
  for (bool wCredito : {false, true}) {
    SCOPED_TRACE(wCredito);
    c.ExecSQL("delete from OKA_INT_TSPED_PIS_COFINS");
    // Non-cumulative (kind 2) with or without credit on returns.
    c.ExecSQL(std::string("insert into OKA_INT_TSPED_PIS_COFINS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDINCTRIB, "
                          "BDCREDITODEV) values (1, 1, 202401, 1, ") +
              (wCredito ? "TRUE" : "FALSE") + ")");
    TRodada r;
    Prepara(r, tltEntradas, tltEntradas, 1202000, "1.202");
    ASSERT_EQ(r.Chave, 1);
    r.Plano->AplicaAcoesMovProdSql(r.Linha(rppMovProd));
    TDadosScriptM220620* d = r.Plano->GetDadosScriptM220620();
    if (!wCredito) {
      EXPECT_EQ(d, nullptr);
    } else {
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->FCODNAT, "1202000");
    }
  }
}

TEST_F(ScriptsProduto, IPISoParaEmpresaComConfiguracaoDeIPI) {
  teste::GravaLinhaPlano(FDono, cPlanoSP, 1, "", [](M& m) {
    ColunaSP(m, "BDALIQIPIACAO", Variant(4));
    ColunaSP(m, "BDALIQIPI", Variant(Currency(10)));
  });
  FIPI.SetChecked(true);
  for (int wConfIPI : {0, 3}) {
    c.ExecSQL("update TEMPRESAS set BDCODCONFIPI = " + std::to_string(wConfIPI) + " where BDCODEMP = 1");
    TRodada r;
    Prepara(r, tltSaidas, tltSaidas);
    r.Plano->SetDAOEmpresaSQL(Empresa(r));
    r.Plano->AplicaAcoesMovProdSql(r.Linha(rppMovProd));
    EXPECT_EQ(r.Plano->GetDadosScriptLancProduto()->FAliqIPI.Vazio(), wConfIPI == 0) << wConfIPI;
  }
}

TEST_F(ScriptsProduto, A170NaturezaPeloLadoEISSIsentasEOutras) {
  // Rows for services issued (kind 5) and received (6): nature of revenue and of credit; the ISS
  // base over the item (its rate 5 %); where the rest of the accounting value goes by the row's
  // choice (1 exempt, 2 other, 0 by the item's nature, else by the company's setting).
  for (int wTipo : {tltServEmi, tltServRec})
    teste::GravaLinhaPlano(FDono, cPlanoSP, wTipo, std::to_string(wTipo), [wTipo](M& m) {
      m.SetTIPOLAN(wTipo);
      ColunaSP(m, "BDNATCRECOFINSACAO", Variant(2));
      ColunaSP(m, "BDCODNATBCCOFACAO", Variant(7));
      ColunaSP(m, "BDNATRECCOFINSACAO", Variant(2));
      ColunaSP(m, "BDCODNATRECCOFACAO", Variant(405));
    });
  FISS.SetChecked(true);
  for (int wTipo : {tltServEmi, tltServRec}) {
    SCOPED_TRACE(wTipo);
    TRodada r;
    r.Parametro.SetsSERIE(std::to_string(wTipo));
    Prepara(r, tltServicos, wTipo);
    ASSERT_EQ(r.Chave, wTipo);
    r.Plano->AplicaAcoesMovProdSerSql(r.Linha(rppMovProdSer));
    TDadosScriptLancProduto* b = r.Plano->GetDadosScriptLancProduto();
    EXPECT_EQ(b->FCodNatRec.Vazio(), wTipo != tltServEmi);
    EXPECT_EQ(b->FCodNatBC.Vazio(), wTipo != tltServRec);
  }

  // An item of 1,000.00 with an ISS base of 400.00 under natures that send the rest to the exempt
  // amounts (1), to the other amounts (2) or leave it to the company (0).
  for (auto [wCodigo, wEscolha] : {std::pair{5933001, 1}, std::pair{5933002, 2}, std::pair{5933000, 0}}) {
    Natureza(wCodigo, "5.933", false);
    c.ExecSQL("update OKA_BASE_TNATOP set BDLANEMISENTASOUTRASNAT = " + std::to_string(wEscolha) +
              " where BDCODNAT = " + std::to_string(wCodigo));
  }
  c.ExecSQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANBCICMSISEOUT) values (1, 202401, 1)");
  struct TCaso {
    int Escolha;  // the row's BDLANCAREMISSACAO
    int Natureza;
    const char* Esperado;  // exempt|other
  };
  const TCaso cCasos[] = {{1, 5933002, "600|0"}, {2, 5933001, "0|600"}, {0, 5933001, "600|0"},
                          {0, 5933002, "0|600"}, {0, 5933000, "0|600"}};
  int wChave = 10;
  for (const TCaso& k : cCasos) {
    ++wChave;
    teste::GravaLinhaPlano(FDono, cPlanoSP, wChave, std::to_string(wChave), [&](M& m) {
      m.SetTIPOLAN(tltServEmi);
      ColunaSP(m, "BDLANCAREMISSACAO", Variant(k.Escolha));
    });
    TRodada r;
    r.Parametro.SetsSERIE(std::to_string(wChave));
    Prepara(r, tltServicos, tltServEmi);
    ASSERT_EQ(r.Chave, wChave);
    r.Plano->SetDAOEmpresaSQL(Empresa(r));
    r.Plano->AplicaAcoesMovProdSerSql(r.Linha(rppMovProdSer));
    TDadosScriptLancProduto* b = r.Plano->GetDadosScriptLancProduto();
    // The two expressions over the item line.
    const auto w = c.ConsultaSQL("select cast(" + b->FIsentasISS.Texto() + " as integer), cast(" +
                                 b->FOutrasISS.Texto() +
                                 " as integer) from (select cast(1000 as numeric(15,2)) as bdVLRCONTAB, "
                                 "cast(400 as numeric(15,2)) as bdBCISSSER, " +
                                 std::to_string(k.Natureza) + " as BDCODNAT from rdb$database) itens");
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0][0].AsString() + "|" + w[0][1].AsString(), k.Esperado) << k.Escolha << " " << k.Natureza;
  }
  // ISS not ticked: no exempt or other amount.
  FISS.SetChecked(false);
  TRodada r;
  r.Parametro.SetsSERIE("11");
  Prepara(r, tltServicos, tltServEmi);
  r.Plano->AplicaAcoesMovProdSerSql(r.Linha(rppMovProdSer));
  EXPECT_TRUE(r.Plano->GetDadosScriptLancProduto()->FIsentasISS.Vazio());
}

// The stored Reducao Z readings: the rows are of kind 3 and every box but ICMS-ST is ticked.
class ScriptsRedZ : public ScriptsProduto {
protected:
  TCheckBox_Padrao_KVT FICMS{&FDono}, FLancamento{&FDono};
  void SetUp() override {
    ScriptsProduto::SetUp();
    FTela.SetEditckICMS(&FICMS);
    FTela.SetEditckLancamento(&FLancamento);
    FICMS.SetChecked(true);
    FLancamento.SetChecked(true);
  }
  // The run of a reading of company 1 with the company row of its month.
  void PreparaRedZ(TRodada& r) {
    Prepara(r, tltRedZ, tltRedZ);
    r.Plano->SetDAOEmpresaSQL(Empresa(r));
  }
};

TEST_F(ScriptsRedZ, C425QueSoMudaOPISSoDaMembrosDePIS) {
  teste::GravaLinhaPlano(FDono, cPlanoSP, 1, "", [](M& m) {
    m.SetTIPOLAN(tltRedZ);
    ColunaSP(m, "BDALIQPISACAO", Variant(4));
    ColunaSP(m, "BDALIQPIS", Variant(Currency::Parse("0.65")));
    ColunaSP(m, "BDVALORPISACAO", Variant(2));
  });
  TRodada r;
  PreparaRedZ(r);
  ASSERT_EQ(r.Chave, 1);
  r.Plano->AplicaAcoesRedZC425Sql(r.Linha(rppRedZC425));
  TDadosScriptRedZPerfilB* b = r.Plano->GetDadosScriptRedZPerfilB();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->FChaveTroca, 1);
  // PIS over the item totals and over those subject to ISS; nothing of COFINS, ICMS or nature.
  for (const TTextoSQL* w : {&b->FAliqPIS, &b->FVlrPIS, &b->FVlrPIS_ISS}) EXPECT_FALSE(w->Vazio());
  for (const TTextoSQL* w : {&b->FAliqCofins, &b->FVlrCofins, &b->FVlrCofins_ISS, &b->FCodNatRec, &b->FAliqICMS,
                             &b->FVlrICMS, &b->FVl_BC_ICMS, &b->FCodCSTICMS})
    EXPECT_TRUE(w->Vazio()) << w->Texto();
  EXPECT_TRUE(b->FCodNat.empty());
}

TEST_F(ScriptsRedZ, C490SoParaEmpresaQueNaoOsGera) {
  teste::GravaLinhaPlano(FDono, cPlanoSP, 1, "", [](M& m) {
    m.SetTIPOLAN(tltRedZ);
    ColunaSP(m, "BDALIQICMSACAO", Variant(4));
    ColunaSP(m, "BDALIQICMS", Variant(Currency(12)));
    ColunaSP(m, "BDVALORICMSACAO", Variant(2));
  });
  for (bool wGera : {false, true}) {
    SCOPED_TRACE(wGera);
    c.ExecSQL(std::string("update TEMPRESAS set BDGERAC490 = '") + (wGera ? "TRUE" : "FALSE") + "' where BDCODEMP = 1");
    TRodada r;
    PreparaRedZ(r);
    r.Plano->AplicaAcoesRedZC425Sql(r.Linha(rppRedZC425));
    TDadosScriptRedZPerfilB* b = r.Plano->GetDadosScriptRedZPerfilB();
    EXPECT_EQ(b->FGERAC490, wGera);
    // The last ICMS value asked for: over the analytical rows, or (no such step) over the totals.
    const std::string& w = b->FVlrICMS.Texto();
    EXPECT_NE(w.find(wGera ? "C425." : "C490."), std::string::npos) << w;
    EXPECT_EQ(w.find(wGera ? "C490." : "C425."), std::string::npos) << w;
  }
}

TEST_F(ScriptsRedZ, C470CalculaOICMSSobreOTotalDoItem) {
  teste::GravaLinhaPlano(FDono, cPlanoSP, 1, "", [](M& m) {
    m.SetTIPOLAN(tltRedZ);
    ColunaSP(m, "BDALIQICMSACAO", Variant(4));
    ColunaSP(m, "BDALIQICMS", Variant(Currency(7)));
    ColunaSP(m, "BDVALORICMSACAO", Variant(2));
    ColunaSP(m, "BDCODNATLANCACAO", Variant(5102));
  });
  TRodada r;
  PreparaRedZ(r);
  r.Plano->AplicaAcoesRedZC470Sql(r.Linha(rppRedZC470));
  TDadosScriptRedZPerfilA* b = r.Plano->GetDadosScriptRedZPerfilA();
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b->FVlrICMS.Texto().find("item.BDVLRTOTPRO"), std::string::npos) << b->FVlrICMS.Texto();
  EXPECT_TRUE(b->FVl_BC_ICMS.Vazio());
  EXPECT_EQ(b->FCodNat, "5102");
}

TEST_F(ScriptsRedZ, F500SoParaEmpresaCumulativa) {
  teste::GravaLinhaPlano(FDono, cPlanoSP, 1, "", [](M& m) {
    m.SetTIPOLAN(tltRedZ);
    ColunaSP(m, "BDALIQPISACAO", Variant(4));
    ColunaSP(m, "BDALIQPIS", Variant(Currency::Parse("0.65")));
    ColunaSP(m, "BDVALORPISACAO", Variant(2));
    ColunaSP(m, "BDBCPISACAO", Variant(3));
  });
  // The base: the value of the reading.
  teste::GravaBaseComposta(FDono, cPlanoSP, 1, tiPIS, true, {"BDSOMANFPROD"});
  for (int wIncidencia : {0, 1}) {
    SCOPED_TRACE(wIncidencia);
    c.ExecSQL("delete from OKA_INT_TSPED_PIS_COFINS");
    c.ExecSQL("insert into OKA_INT_TSPED_PIS_COFINS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDINCTRIB) values (1, 1, 202401, " +
              std::to_string(wIncidencia) + ")");
    TRodada r;
    PreparaRedZ(r);
    r.Plano->AplicaAcoesF500RedZSql(r.Linha(rppF500RedZ));
    TDadosScriptF500* b = r.Plano->GetDadosScriptF500();
    ASSERT_NE(b, nullptr);
    // Non-cumulative: the builder is never started on the row.
    EXPECT_EQ(b->FChaveTroca, wIncidencia == 1 ? 1 : 0);
    EXPECT_EQ(b->FVlrPIS.Vazio(), wIncidencia != 1);
    if (wIncidencia == 1) {
      // The last pass is the insert: the base is the net sale of the reading being inserted for.
      const std::string& w = b->FBasePIS.Texto();
      EXPECT_NE(w.find("bdVALVENBRU"), std::string::npos) << w;
      EXPECT_NE(w.find("REDZ.bdchave = lan.bdchave"), std::string::npos) << w;
    }
  }
}

// Exit 30 of 2024-03-05 of a company as its screens store it: one item of 250.00 of the scenario's
// sale nature with two product lines of 100.00 and 150.00, PIS 5.00 each.
void GravaSaida30(TComponent& prDono, int prEmpresa) {
  using teste::TCenarioLivros;
  auto* h = TLancamentoSaidaMGR::CreateMgr(&prDono, true);
  h->CommandText("select * from OKA_EMP_TMOVSAI where 1 = 0");
  h->Append();
  h->FN("BDCODEMP").SetAsInteger(prEmpresa);
  h->FN("BDCHAVE").SetAsInteger(30);
  h->FN("BDNUMDOCINI").SetAsString("30");
  h->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 3, 5));
  h->FN("BDCONDPGTO").SetAsInteger(0);
  h->FN("BDCODSITNF").SetAsInteger(0);
  h->FN("BDMODELO").SetAsInteger(55);
  h->FN("BDSERIE").SetAsString("1");
  h->FN("BDVALORNOTA").SetAsCurrency(Currency(250));
  h->Post();
  auto* i = TLancamentoItemSaidaMGR::CreateMgr(&prDono, true);
  i->Append();
  i->FN("BDCODEMP").SetAsInteger(prEmpresa);
  i->FN("BDCHAVE").SetAsInteger(30);
  i->FN("BDORDEM").SetAsInteger(1);
  i->FN("BDCODNAT").SetAsInteger(TCenarioLivros::cNaturezaSaida);
  i->FN("BDVLRCONTAB").SetAsCurrency(Currency(250));
  i->FN("BDVLRPIS").SetAsCurrency(Currency(10));
  i->Post();
  auto* p = TOKA_EMP_TMOVPROSAIMGR::CreateMgr(&prDono, true);
  for (auto [wOrdem, wValor] : {std::pair{1, 100}, std::pair{2, 150}}) {
    p->Append();
    p->FN("BDCODEMP").SetAsInteger(prEmpresa);
    p->FN("BDCHAVE").SetAsInteger(30);
    p->FN("BDORDEM").SetAsInteger(1);
    p->FN("BDORDEMPRO").SetAsInteger(wOrdem);
    p->FN("BDCODPROD").SetAsInteger(100 + wOrdem);
    p->FN("BDVLRITEM").SetAsCurrency(Currency(wValor));
    p->FN("BDBCPIS").SetAsCurrency(Currency(wValor));
    p->FN("BDVLRPIS").SetAsCurrency(Currency(5));
    p->Post();
  }
}

// The same plan row over an exit's product line: stored and changed by a period run, or staged and
// changed by the import, the line ends with the same PIS and nature of revenue; a second run keeps
// them; another company's exit is untouched.
TEST(ScriptsProdutoCaminhos, PeriodoEImportacaoDaoAMesmaLinha) {
  using teste::TCenarioLivros;
  constexpr int cPlano = 73;
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  TCenarioLivros wCenario(c);
  TRespondedorRoteiro wRespostas;
  TInstalaRespondedor wInstala(wRespostas);
  TComponent wDono(nullptr);
  c.ExecSQL("update OKA_BASE_TNATOP set BDCONTABILIZA = 'FALSE'");
  c.ExecSQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values (" +
            std::to_string(TCenarioLivros::cEmpresa) + ", 73, 202401, 1)");
  // PIS at the row's 1 % over the line's base, and the nature of revenue 405.
  teste::GravaLinhaPlano(wDono, cPlano, 1, "", [](M& m) {
    m.SetTIPOLAN(tltSaidas);
    ColunaSP(m, "BDALIQPISACAO", Variant(4));
    ColunaSP(m, "BDALIQPIS", Variant(Currency(1)));
    ColunaSP(m, "BDVALORPISACAO", Variant(2));
    ColunaSP(m, "BDNATRECCOFINSACAO", Variant(2));
    ColunaSP(m, "BDCODNATRECCOFACAO", Variant(405));
  });
  // Exits 30 of the company and of the other company, as their screens store them.
  for (int wEmpresa : {TCenarioLivros::cEmpresa, TCenarioLivros::cEmpresaDestino}) GravaSaida30(wDono, wEmpresa);
  auto wLinhas = [&](int prEmpresa) {
    std::vector<std::string> w;
    for (const auto& r : c.ConsultaSQL("select BDORDEMPRO, coalesce(BDALIQPIS, 0), coalesce(BDVLRPIS, 0), BDCODNATREC "
                                       "from OKA_EMP_TMOVPROSAI "
                                       "where BDCODEMP = " + std::to_string(prEmpresa) + " order by BDORDEMPRO"))
      w.push_back(r[0].AsString() + "|" + r[1].AsCurrency().ToFixed(2, '.') + "|" + r[2].AsCurrency().ToFixed(2, '.') +
                  "|" + r[3].AsStringDef());
    return w;
  };
  const auto wOutraAntes = wLinhas(TCenarioLivros::cEmpresaDestino);
  const std::vector<std::string> cEsperado{"1|1.00|1.00|405", "2|1.00|1.50|405"};
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    teste::TTelaPlanoPeriodo t(cPlano);
    t.PIS.SetChecked(true);
    t.Cofins.SetChecked(true);
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, tltSaidas);
    // The row's statements are written again the second time, to the same values.
    EXPECT_TRUE(r.Execute(false, true));
    EXPECT_EQ(wLinhas(TCenarioLivros::cEmpresa), cEsperado);
    EXPECT_EQ(wLinhas(TCenarioLivros::cEmpresaDestino), wOutraAntes);
  }

  // The import: the same lines staged in an exit being imported, the plans of the company applied.
  auto* m = M::CreateMgr(&wDono, false, false);
  m->SetDAOAcoesExistentes(TCenarioLivros::cEmpresa, 202403, 0, nullptr, tltAmbos, 0);
  auto* H = TLancamentoSaidaMGR::CreateMgr(&wDono, false, true, true);
  auto* I = TLancamentoItemSaidaMGR::CreateMgr(H, false, true, true);
  TDAOFactory* P = I->GetAggregate("TOKA_EMP_TMOVPROSAIMGR");
  H->AddAggregateDAO(I);
  H->Append();
  H->FN("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresa);
  H->FN("BDCHAVE").SetAsInteger(31);
  H->Post();
  I->Append();
  I->FN("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresa);
  I->FN("BDCHAVE").SetAsInteger(31);
  I->FN("BDORDEM").SetAsInteger(1);
  I->Post();
  std::vector<std::string> wImportadas;
  for (auto [wOrdem, wValor] : {std::pair{1, 100}, std::pair{2, 150}}) {
    P->Append();
    P->FN("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresa);
    P->FN("BDCHAVE").SetAsInteger(31);
    P->FN("BDORDEM").SetAsInteger(1);
    P->FN("BDORDEMPRO").SetAsInteger(wOrdem);
    P->FN("BDVLRITEM").SetAsCurrency(Currency(wValor));
    P->FN("BDBCPIS").SetAsCurrency(Currency(wValor));
    P->FN("BDVLRPIS").SetAsCurrency(Currency(5));
    bool wTrocou = false;
    int wChaveLay = 31, wChaveSped = 0;
    m->AplicaAcoesMovProd(P, tltSaidas, [&](TParametroFiltroTroca& f) {
      f.SetiTIPOLAN(tltSaidas);
      f.SetiCODEMP(TCenarioLivros::cEmpresa);
      f.SetiCHAVE(31);
    }, nullptr, 0, Currency(), H, nullptr, wTrocou, wChaveLay, wChaveSped, nullptr, nullptr, TDateTime());
    P->Post();
    wImportadas.push_back(P->FN("BDORDEMPRO").AsString() + "|" + P->FN("BDALIQPIS").AsCurrency().ToFixed(2, '.') +
                          "|" + P->FN("BDVLRPIS").AsCurrency().ToFixed(2, '.') + "|" +
                          P->FN("BDCODNATREC").AsString());
  }
  EXPECT_EQ(wImportadas, cEsperado);
}

// A period run's database: the scenario kit's companies, natures without on-line accounting, plan 73
// linked to the company, the families of the product lines registered, unattended answers.
struct TPeriodoPlano73 {
  static constexpr int cPlano = 73;
  teste::TBancoTeste Banco;
  TConexaoBanco& c = Banco.Conexao();
  teste::TCenarioLivros Cenario{c};
  TRespondedorRoteiro Respostas;
  TInstalaRespondedor Instala{Respostas};
  TComponent Dono{nullptr};
  TPeriodoPlano73() {
    TOKA_BASE_TPLANOACOESTROCAMGR::RegistraScriptsProduto();
    c.ExecSQL("update OKA_BASE_TNATOP set BDCONTABILIZA = 'FALSE'");
    c.ExecSQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values (" +
              std::to_string(teste::TCenarioLivros::cEmpresa) + ", 73, 202401, 1)");
  }
};

// With the entry box ticked, a row matched by product lines carries its change to the entry: the
// item's PIS becomes the sum of its lines, the C100 row's PIS total too (a company keeping SPED
// ICMS/IPI data), the header takes the row's series. A second run leaves the same rows; the other
// company's exit, item and C100 row are untouched; books and links stay sound.
TEST(ScriptsProdutoCaminhos, LancamentoSegueAsLinhasReescritas) {
  TPeriodoPlano73 x;
  using teste::TCenarioLivros;
  constexpr int cPlano = TPeriodoPlano73::cPlano;
  auto& c = x.c;
  TComponent& wDono = x.Dono;
  c.ExecSQL("update TEMPRESAS set BDCODCONFICMSSPED = 1 where BDCODEMP = " + std::to_string(TCenarioLivros::cEmpresa));
  teste::GravaLinhaPlano(wDono, cPlano, 1, "", [](M& m) {
    m.SetTIPOLAN(tltSaidas);
    ColunaSP(m, "BDALIQPISACAO", Variant(4));
    ColunaSP(m, "BDALIQPIS", Variant(Currency(1)));
    ColunaSP(m, "BDVALORPISACAO", Variant(2));
    ColunaSP(m, "BDSERIELANCACAO", Variant("D'OES"));
  });
  for (int wEmpresa : {TCenarioLivros::cEmpresa, TCenarioLivros::cEmpresaDestino}) {
    GravaSaida30(wDono, wEmpresa);
    auto* s = TOKA_EMP_TC100SAIMGR::CreateMgr(&wDono, true);
    s->CommandText("select * from OKA_EMP_TC100SAI where 1 = 0");
    s->Append();
    s->FN("BDCODEMP").SetAsInteger(wEmpresa);
    s->FN("BDCHAVE").SetAsInteger(30);
    s->FN("BDINDFRETE").SetAsInteger(9);
    s->FN("BDVLRTOTPIS").SetAsCurrency(Currency(10));
    s->Post();
  }
  // "lines PIS | item PIS | C100 PIS total | series" of the company's exit 30.
  auto wSaida = [&](int prEmpresa) {
    const std::string e = std::to_string(prEmpresa);
    std::string w;
    for (const auto& r : c.ConsultaSQL("select BDVLRPIS from OKA_EMP_TMOVPROSAI where BDCODEMP = " + e +
                                       " order by BDORDEMPRO"))
      w += r[0].AsCurrency().ToFixed(2, '.') + " ";
    for (const char* q : {"select BDVLRPIS from OKA_EMP_TMOVSAIITENS where BDCODEMP = ",
                          "select BDVLRTOTPIS from OKA_EMP_TC100SAI where BDCODEMP = "})
      for (const auto& r : c.ConsultaSQL(q + e)) w += "| " + r[0].AsCurrency().ToFixed(2, '.') + " ";
    for (const auto& r : c.ConsultaSQL("select BDSERIE from OKA_EMP_TMOVSAI where BDCODEMP = " + e))
      w += "| " + r[0].AsStringDef();
    return w;
  };
  const std::string wOutraAntes = wSaida(TCenarioLivros::cEmpresaDestino);
  EXPECT_EQ(wOutraAntes, "5.00 5.00 | 10.00 | 10.00 | 1");
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    teste::TTelaPlanoPeriodo t(cPlano);
    for (TCheckBox_Padrao_KVT* b : {&t.PIS, &t.Cofins, &t.Lancamento}) b->SetChecked(true);
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, tltSaidas);
    r.ModoDono = 2;
    EXPECT_TRUE(r.Execute(false, true));
    EXPECT_EQ(t.Inconsistencias.LinhasExibicao(), std::vector<std::string>{});
    EXPECT_EQ(wSaida(TCenarioLivros::cEmpresa), "1.00 1.50 | 2.50 | 2.50 | D'OES");
    EXPECT_EQ(wSaida(TCenarioLivros::cEmpresaDestino), wOutraAntes);
  }
  EXPECT_TRUE(teste::LivrosConferem(c));
  EXPECT_TRUE(teste::VinculosTemDono(c));
  EXPECT_TRUE(teste::OrfaosDocumentos(c).empty());
}

// Services: one plan row of services matched by an A170 row of a service taken and by one of a
// service rendered is scripted once for each side (its gate holds the kind of the line), and both
// rows change, then their items and headers follow; twice; the other company's services untouched.
TEST(ScriptsProdutoCaminhos, A170TomadoEPrestadoCadaLadoUmaVez) {
  TPeriodoPlano73 x;
  using teste::TCenarioLivros;
  constexpr int cPlano = TPeriodoPlano73::cPlano;
  auto& c = x.c;
  TCenarioLivros& wCenario = x.Cenario;
  TComponent& wDono = x.Dono;
  teste::GravaLinhaPlano(wDono, cPlano, 1, "", [](M& m) {
    m.SetTIPOLAN(tltServicos);
    ColunaSP(m, "BDALIQPISACAO", Variant(4));
    ColunaSP(m, "BDALIQPIS", Variant(Currency(1)));
  });
  // The services of the company, and their copies moved to the other company.
  for (const auto& d : {TCenarioLivros::ServicoTomadoPadrao(), TCenarioLivros::ServicoPrestadoPadrao()}) {
    wCenario.Grava(d);
    wCenario.Transfere(d);
    wCenario.Grava(d);
  }
  // An A170 row for item 1 of each service of both companies.
  auto* a = TOKA_EMP_TA170MGR::CreateMgr(&wDono, true, false);
  a->CommandText("select * from OKA_EMP_TA170 where 1 = 0");
  for (int wEmpresa : {TCenarioLivros::cEmpresa, TCenarioLivros::cEmpresaDestino})
    for (const auto& k : c.ConsultaSQL("select BDCHAVE from OKA_EMP_TMOVSER where BDCODEMP = " +
                                       std::to_string(wEmpresa))) {
      const int wChave = k[0].AsInteger();
      a->Append();
      a->FN("BDCODEMP").SetAsInteger(wEmpresa);
      a->FN("BDCHAVE").SetAsInteger(wChave);
      a->FN("BDORDEM").SetAsInteger(1);
      a->FN("BDNUM_ITEM").SetAsInteger(1);
      a->FN("BDCODPROD").SetAsString("7");
      a->FN("BDVL_ITEM").SetAsFloat(1000);
      a->FN("BDALIQ_PIS").SetAsFloat(0.65);
      a->Post();
    }
  a->CommitRetanning();
  auto wA170 = [&](int prEmpresa) {
    std::vector<std::string> w;
    for (const auto& r : c.ConsultaSQL("select BDCHAVE, BDALIQ_PIS from OKA_EMP_TA170 where BDCODEMP = " +
                                       std::to_string(prEmpresa) + " order by BDCHAVE"))
      w.push_back(r[0].AsString() + " " + r[1].AsCurrency().ToFixed(2, '.'));
    return w;
  };
  const auto wOutraAntes = wA170(TCenarioLivros::cEmpresaDestino);
  ASSERT_EQ(wOutraAntes.size(), 2u);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    teste::TTelaPlanoPeriodo t(cPlano);
    for (TCheckBox_Padrao_KVT* b : {&t.PIS, &t.Lancamento}) b->SetChecked(true);
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, tltServicos);
    r.ModoDono = 2;
    EXPECT_TRUE(r.Execute(false, true));
    EXPECT_EQ(t.Inconsistencias.LinhasExibicao(), std::vector<std::string>{});
    TStringList* g = r.DAOAcoesTroca()->GetListaAcoes();
    ASSERT_NE(g, nullptr);
    EXPECT_GE(g->IndexOf(r.DAOAcoesTroca()->TextoPortao(1, ".5_ACAOMOVPROD")), 0);
    EXPECT_GE(g->IndexOf(r.DAOAcoesTroca()->TextoPortao(1, ".6_ACAOMOVPROD")), 0);
    EXPECT_EQ(wA170(TCenarioLivros::cEmpresa), (std::vector<std::string>{"35 1.00", "45 1.00"}));
    EXPECT_EQ(wA170(TCenarioLivros::cEmpresaDestino), wOutraAntes);
  }
  EXPECT_TRUE(teste::LivrosConferem(c));
  EXPECT_TRUE(teste::VinculosTemDono(c));
  EXPECT_TRUE(teste::OrfaosDocumentos(c).empty());
}

// The withholdings of a row matched by product lines are built over the stored lines (alias mov):
// the INSS base reduced by the row's rate reads the line's product value, the indicator of the
// withholding nature is the row's; the run writes without error, twice.
TEST(ScriptsProdutoCaminhos, RetencoesSobreOValorDaLinha) {
  TPeriodoPlano73 x;
  using teste::TCenarioLivros;
  constexpr int cPlano = TPeriodoPlano73::cPlano;
  auto& c = x.c;
  TRespondedorRoteiro& wRespostas = x.Respostas;
  TComponent& wDono = x.Dono;
  teste::GravaLinhaPlano(wDono, cPlano, 1, "", [](M& m) {
    m.SetTIPOLAN(tltSaidas);
    ColunaSP(m, "BDALIQREDBCRETINSS", Variant(11));
    ColunaSP(m, "BDRETCODIND_NAT_RET", Variant(3));
  });
  GravaSaida30(wDono, TCenarioLivros::cEmpresa);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    teste::TTelaPlanoPeriodo t(cPlano);
    t.RetGeral.SetChecked(true);
    TPlanoTrocaLancamentosMGR r(&t.Dono);
    t.Liga(r, tltSaidas);
    r.ModoDono = 2;
    r.Execute(false, true);
    EXPECT_EQ(t.Inconsistencias.LinhasExibicao(), std::vector<std::string>{});
    for (const auto& d : wRespostas.Dialogos()) EXPECT_EQ(d.FMensagem.find("Erro"), std::string::npos) << d.FMensagem;
    TDadosScriptRetencaoSer* w = r.DAOAcoesTroca()->GetDadosScriptRetSer();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->FChaveTroca, 1);
    EXPECT_EQ(w->FVLRREDINSS.Texto(), "11.0000");
    EXPECT_EQ(w->FCODIND_NAT_RET.Texto(), "3");
    const auto v = c.ConsultaSQL("select " + w->FVALORBASEINSSRET.Texto() +
                                 " from OKA_EMP_TMOVPROSAI mov where mov.BDCODEMP = 7 and mov.BDCHAVE = 30 and "
                                 "mov.BDORDEMPRO = 1");
    ASSERT_EQ(v.size(), 1u) << w->FVALORBASEINSSRET.Texto();
    EXPECT_EQ(v[0][0].AsCurrency().ToFixed(2, '.'), "89.00") << w->FVALORBASEINSSRET.Texto();
  }
}

}  // namespace uPlanoTrocaScriptsProdutoTest
}  // namespace escrita
