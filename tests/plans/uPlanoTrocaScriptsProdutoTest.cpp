// The product lines of stored entries in a period run, on copies of the template database: the
// plan rows stored as the plan screen stores them and matched by the plan manager of a run; what
// the product-line family hands the builders for a matched row (the builders' statements are tested
// with the builders).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "entries/headers/NaturezaOperacao.h"
#include "plans/scripts/DadosScriptLancProduto.h"
#include "plans/scripts/DadosScriptM220620.h"
#include "plans/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/uPlanoTrocaLancamentosDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "support/BancoTeste.h"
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
      EXPECT_EQ(d->FDadosScriptLanProduto, r.Plano->GetDadosScriptLancProduto());
    }
  }
}

TEST_F(ScriptsProduto, IPISoParaEmpresaComConfiguracaoDeIPI) {
  teste::GravaLinhaPlano(FDono, cPlanoSP, 1, "", [](M& m) {
    ColunaSP(m, "BDALIQIPIACAO", Variant(4));
    ColunaSP(m, "BDALIQIPI", Variant(Currency(10)));
  });
  FIPI.SetChecked(true);
  // Without a company row (no IPI configuration) the IPI box changes nothing.
  TRodada r;
  Prepara(r, tltSaidas, tltSaidas);
  r.Plano->AplicaAcoesMovProdSql(r.Linha(rppMovProd));
  EXPECT_TRUE(r.Plano->GetDadosScriptLancProduto()->FAliqIPI.Vazio());
}

TEST_F(ScriptsProduto, A170NaturezaPeloLadoEISSIsentasEOutras) {
  // Rows for services issued (kind 5) and received (6): nature of revenue and of credit; the ISS
  // base over the item; row 1 sends the rest of the accounting value to the exempt amounts.
  for (int wTipo : {tltServEmi, tltServRec})
    teste::GravaLinhaPlano(FDono, cPlanoSP, wTipo, "", [wTipo](M& m) {
      m.SetTIPOLAN(wTipo);
      ColunaSP(m, "BDNATCRECOFINSACAO", Variant(2));
      ColunaSP(m, "BDCODNATBCCOFACAO", Variant(7));
      ColunaSP(m, "BDNATRECCOFINSACAO", Variant(2));
      ColunaSP(m, "BDCODNATRECCOFACAO", Variant(405));
      ColunaSP(m, "BDLANCAREMISSACAO", Variant(wTipo == tltServEmi ? 1 : 0));
    });
  FISS.SetChecked(true);
  for (int wTipo : {tltServEmi, tltServRec}) {
    SCOPED_TRACE(wTipo);
    TRodada r;
    Prepara(r, tltServicos, wTipo);
    ASSERT_EQ(r.Chave, wTipo);
    r.Plano->AplicaAcoesMovProdSerSql(r.Linha(rppMovProdSer));
    TDadosScriptLancProduto* b = r.Plano->GetDadosScriptLancProduto();
    EXPECT_EQ(b->FCodNatRec.Vazio(), wTipo != tltServEmi);
    EXPECT_EQ(b->FCodNatBC.Vazio(), wTipo != tltServRec);
    if (wTipo == tltServEmi) {
      EXPECT_EQ(b->FIsentasISS.Texto(), " itens.bdVLRCONTAB - (itens.bdBCISSSER) ");
      EXPECT_EQ(b->FOutrasISS.Texto(), " 0 ");
    } else {
      // By the item's nature, else by the company's setting (0 without a company row).
      EXPECT_NE(b->FIsentasISS.Texto().find("bdLANEMISENTASOUTRASNAT"), std::string::npos);
      EXPECT_NE(b->FOutrasISS.Texto().find("else case 0 when 0 then  0  when 1 then  itens.bdVLRCONTAB"),
                std::string::npos);
    }
  }
  // ISS not ticked: no exempt or other amount.
  FISS.SetChecked(false);
  TRodada r;
  Prepara(r, tltServicos, tltServEmi);
  r.Plano->AplicaAcoesMovProdSerSql(r.Linha(rppMovProdSer));
  EXPECT_TRUE(r.Plano->GetDadosScriptLancProduto()->FIsentasISS.Vazio());
}

}  // namespace uPlanoTrocaScriptsProdutoTest
}  // namespace escrita
