// The plans of a company applied to the rows of a Reducao Z reading being imported, on copies of the
// template database: plan rows stored as the plan screen stores them and loaded by the plan manager,
// the rows staged by the reading's managers in the import's session. The writers' fillers are stood
// in for by callbacks that read the row's filter values.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "plans/scripts/DadosVarAliqRedZ.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "redz/uOKA_EMP_TDOCECFDBMGR.h"
#include "redz/uOKA_EMP_TREDZC425DBMGR.h"
#include "redz/uOKA_EMP_TREDZC490DBMGR.h"
#include "redz/uOKA_EMP_TREDZVARALIQDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"
#include "support/BancoTeste.h"
#include "PlanoTrocaTeste.h"

namespace escrita {
namespace uPlanoTrocaAplicaRedZTest {

using M = TOKA_BASE_TPLANOACOESTROCAMGR;
using TAjuste = std::function<void(M&)>;

Currency MoedaRZ(const char* v) { return Currency::Parse(v); }
void ColunaRZ(M& m, const char* c, const Variant& v) { teste::ColunaPlano(m, c, v); }
// A plan row of Reducao Z readings; with prAliqFiltro it fits only rows of that ICMS rate.
void LinhaRZ(TComponent& prDono, int prPlano, int prChave, const TAjuste& prAjuste, const char* prAliqFiltro = nullptr) {
  teste::GravaLinhaPlano(prDono, prPlano, prChave, "", [&](M& m) {
    m.SetTIPOLAN(tltRedZ);
    if (prAliqFiltro) ColunaRZ(m, "BDALIQICMSFIL", Variant(MoedaRZ(prAliqFiltro)));
    prAjuste(m);
  });
}
// A row's columns joined by "|".
std::string ColunasRZ(TDAOFactory* d, const std::vector<const char*>& prColunas) {
  std::string l;
  for (const char* c : prColunas) l += (l.empty() ? "" : "|") + d->FieldByName(c).AsString();
  return l;
}
// The writer's filler of a row of reading prChave (its ICMS rate from prAliq, when given).
M::TPreencheParametroFiltroTroca FiltroRZ(TDAOFactory* d, const char* prAliq = nullptr) {
  return [d, prAliq](TParametroFiltroTroca& p) {
    p.SetiTIPOLAN(tltRedZ);
    p.SetiCODEMP(d->FN("BDCODEMP").AsInteger());
    p.SetiCHAVE(d->FN("BDCHAVE").AsInteger());
    if (prAliq) p.SetcALIQICMSFIL(d->FN(prAliq).AsCurrency());
  };
}

class AplicaRedZ : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TConexaoBanco& c = FBanco.Conexao();
  TComponent FDono{nullptr};

  void SetUp() override {
    TAmbiente::SetReferenciaAtual(202403);
    c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Empresa')");
    c.ExecSQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values (1, 9, 202401, 1)");
    c.ExecSQL("insert into OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) values (1, 10, 202401, 2)");
  }
  M* Plano() {
    auto* m = M::CreateMgr(&FDono, false, false);
    m->SetDAOAcoesExistentes(1, 202403, 0, nullptr, tltRedZ, 0);
    return m;
  }
};

TEST_F(AplicaRedZ, C425NaturezaDeReceitaValoresEMarcaDaLeitura) {
  // The registry's revenue natures: code 101 is official nature 405.
  c.ExecSQL("insert into OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDDESCRICAO) values (101, 405, 'Venda isenta')");
  // Row 1 (rate 18): nature 101 and PIS at the row's 1.65 % over the kept base. Row 2 (rate 12):
  // nature 999, not in the registry.
  LinhaRZ(FDono, 9, 1, [](M& m) {
    ColunaRZ(m, "BDNATRECCOFINSACAO", Variant(2));
    ColunaRZ(m, "BDCODNATRECCOFACAO", Variant(101));
    ColunaRZ(m, "BDALIQPISACAO", Variant(4));
    ColunaRZ(m, "BDALIQPIS", Variant(MoedaRZ("1.65")));
    ColunaRZ(m, "BDVALORPISACAO", Variant(2));
  }, "18");
  LinhaRZ(FDono, 9, 2, [](M& m) {
    ColunaRZ(m, "BDNATRECCOFINSACAO", Variant(2));
    ColunaRZ(m, "BDCODNATRECCOFACAO", Variant(999));
  }, "12");
  M* m = Plano();
  auto* d = TOKA_EMP_TREDZC425MGR::CreateMgr(&FDono, false, true, false, true);
  struct TCaso {
    int Chave, Ordem;
    const char* Aliq;
    const char* Esperado;  // nature, official nature, description, PIS base, PIS
  };
  const TCaso cCasos[] = {{80, 1, "18", "101|405|Venda isenta|200|3,3"},
                          {80, 2, "18", "101|405|Venda isenta|200|3,3"},
                          {81, 1, "12", "999|0||200|2"}};
  for (const TCaso& k : cCasos) {
    d->Append();
    d->SetCODEMP(1);
    d->SetCHAVE(k.Chave);
    d->SetORDEMTOT(1);
    d->SetORDEMC425(k.Ordem);
    d->SetCODPROD(7);
    d->SetVLRACU(200);
    d->SetALIQTOT(MoedaRZ(k.Aliq).ToDouble());
    d->SetVL_BC_PIS(200);
    d->SetVLRPIS(2);
    d->FN("BDNATREC").SetAsInteger(77);
    m->AplicaAcoesRedZC425(d, FiltroRZ(d, "BDALIQTOT"), nullptr, 0);
    d->Post();
    EXPECT_EQ(ColunasRZ(d, {"BDCODNATREC", "BDNATREC", "BDDESNATREC", "BDVL_BC_PIS", "BDVLRPIS"}), k.Esperado)
        << k.Chave << "." << k.Ordem;
  }
  // One mark per matched reading and plan row, however many of its rows matched.
  ASSERT_NE(m->GetListaChavesReducaoZImportacao(), nullptr);
  EXPECT_EQ(m->GetListaChavesReducaoZImportacao()->Count(), 2);
}

TEST_F(AplicaRedZ, C470CSTLimpaMantemICMSELimpaPIS) {
  LinhaRZ(FDono, 9, 1, [](M& m) {
    ColunaRZ(m, "BDCSTICMSACAO", Variant(3));
    ColunaRZ(m, "BDCSTPISACAO", Variant(3));
  });
  M* m = Plano();
  auto* d = TOKA_EMP_TITEMDOCECFMGR::CreateMGR(&FDono, false, false, true, true);
  d->Append();
  d->FN("BDCODEMP").SetAsInteger(1);
  d->FN("BDCHAVE").SetAsInteger(90);
  d->FN("BDORDEMDOCECF").SetAsInteger(1);
  d->FN("BDORDEMITEM").SetAsInteger(1);
  d->FN("BDCODCSTICMS").SetAsInteger(5);
  d->FN("BDCODCSTPIS").SetAsInteger(6);
  d->FN("BDCODCSTCOF").SetAsInteger(6);
  d->FN("BDVLRTOTPRO").SetAsFloat(50);
  m->AplicaAcoesRedZC470(d, FiltroRZ(d), nullptr, 0);
  d->Post();
  // ICMS kept, PIS cleared, COFINS (no action) kept; no nature and none given: 0.
  EXPECT_EQ(ColunasRZ(d, {"BDCODCSTICMS", "BDCODCSTPIS", "BDCODCSTCOF", "BDCODNAT"}), "5||6|0");
}

TEST_F(AplicaRedZ, C490TaxaMudaAliquotaEValorNaoABase) {
  LinhaRZ(FDono, 9, 1, [](M& m) {
    ColunaRZ(m, "BDALIQICMSACAO", Variant(4));
    ColunaRZ(m, "BDALIQICMS", Variant(MoedaRZ("12")));
    ColunaRZ(m, "BDVALORICMSACAO", Variant(2));
    ColunaRZ(m, "BDCODNATLANCACAO", Variant(5102));
  });
  M* m = Plano();
  auto* d = TOKA_EMP_TREDZC490MGR::CreateMGR(&FDono, false, true, true);
  d->Append();
  d->FN("BDCODEMP").SetAsInteger(1);
  d->FN("BDCHAVE").SetAsInteger(91);
  d->FN("BDORDEMTOT").SetAsInteger(1);
  d->FN("BDCODNAT").SetAsInteger(5405);
  d->FN("BDALIQTOT").SetAsCurrency(MoedaRZ("18"));
  d->FN("BDBASEICMS").SetAsCurrency(MoedaRZ("1000"));
  d->FN("BDVLRICMS").SetAsCurrency(MoedaRZ("180"));
  m->AplicaAcoesRedZ490(d, FiltroRZ(d));
  d->Post();
  EXPECT_EQ(ColunasRZ(d, {"BDCODNAT", "BDALIQTOT", "BDBASEICMS", "BDVLRICMS"}), "5102|12|1000|120");
}

TEST_F(AplicaRedZ, VariasAliquotasEncadeiaOsPlanosEDepoisReescreveOTotal) {
  // Plan 9 takes 18 % to 12 %; plan 10 takes 12 % to 7 % (values computed over the base).
  LinhaRZ(FDono, 9, 1, [](M& m) {
    ColunaRZ(m, "BDALIQICMSACAO", Variant(4));
    ColunaRZ(m, "BDALIQICMS", Variant(MoedaRZ("12")));
    ColunaRZ(m, "BDVALORICMSACAO", Variant(2));
  }, "18");
  LinhaRZ(FDono, 10, 1, [](M& m) {
    ColunaRZ(m, "BDALIQICMSACAO", Variant(4));
    ColunaRZ(m, "BDALIQICMS", Variant(MoedaRZ("7")));
    ColunaRZ(m, "BDVALORICMSACAO", Variant(2));
  }, "12");
  M* m = Plano();
  Currency wAliq = MoedaRZ("18");
  auto wFiltro = [&](TParametroFiltroTroca& p) {
    p.SetiTIPOLAN(tltRedZ);
    p.SetiCODEMP(1);
    p.SetiCHAVE(92);
    p.SetcALIQICMSFIL(wAliq);
  };
  m->AplicaAcoesRedZVarAliq(wAliq, nullptr, wFiltro, false, nullptr);
  EXPECT_EQ(wAliq, MoedaRZ("7"));
  // The total is written at 7 % and handed again with the file's rate (18 %): plan 9 rewrites it.
  auto* d = TOKA_EMP_TREDZVARALIQMGR::CreateMgr(&FDono, false, true, false, true);
  d->Append();
  d->FN("BDCODEMP").SetAsInteger(1);
  d->FN("BDCHAVE").SetAsInteger(92);
  d->FN("BDORDEMICMS").SetAsInteger(1);
  d->FN("BDBASEICMS").SetAsCurrency(MoedaRZ("200"));
  d->FN("BDALIQICMS").SetAsCurrency(wAliq);
  d->FN("BDVLRICMS").SetAsCurrency(MoedaRZ("36"));
  d->Post();
  Currency wAliqArquivo = MoedaRZ("18");
  auto wFiltroArquivo = [&](TParametroFiltroTroca& p) {
    wFiltro(p);
    p.SetcALIQICMSFIL(wAliqArquivo);
  };
  TDadosVarAliqRedZ wDados;
  wDados.SetCodEmp(1);
  wDados.SetChave(92);
  wDados.SetOrdem(1);
  // A key that is not written: nothing changes.
  TDadosVarAliqRedZ wOutro = wDados;
  wOutro.SetOrdem(2);
  m->AplicaAcoesRedZVarAliq(wAliqArquivo, d, wFiltroArquivo, true, &wOutro);
  EXPECT_EQ(ColunasRZ(d, {"BDALIQICMS", "BDBASEICMS", "BDVLRICMS"}), "7|200|36");
  m->AplicaAcoesRedZVarAliq(wAliqArquivo, d, wFiltroArquivo, true, &wDados);
  EXPECT_EQ(ColunasRZ(d, {"BDALIQICMS", "BDBASEICMS", "BDVLRICMS"}), "12|200|24");
  EXPECT_EQ(wAliqArquivo, MoedaRZ("18"));
}

TEST_F(AplicaRedZ, VariasCFOPsPISECOFINSSobreOValorContabil) {
  LinhaRZ(FDono, 9, 1, [](M& m) {
    ColunaRZ(m, "BDALIQPISACAO", Variant(4));
    ColunaRZ(m, "BDALIQPIS", Variant(MoedaRZ("1.65")));
    ColunaRZ(m, "BDVALORPISACAO", Variant(2));
    ColunaRZ(m, "BDALIQCOFINSACAO", Variant(4));
    ColunaRZ(m, "BDALIQCOFINS", Variant(MoedaRZ("7.6")));
    ColunaRZ(m, "BDVALORCOFINSACAO", Variant(2));
  });
  M* m = Plano();
  auto* d = TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(&FDono, false, true, tpIntegracao, true);
  d->Append();
  d->FN("BDCODEMP").SetAsInteger(1);
  d->FN("BDCHAVE").SetAsInteger(93);
  d->FN("BDORDEMVARCFOP").SetAsInteger(1);
  d->FN("BDCODNAT").SetAsInteger(5102);
  d->FN("BDVLRCONTAB").SetAsCurrency(MoedaRZ("1000"));
  d->FN("BDVLRPIS").SetAsCurrency(MoedaRZ("1"));
  d->FN("BDVLRCOFINS").SetAsCurrency(MoedaRZ("2"));
  m->AplicaAcoesRedZVarCFOP(d, FiltroRZ(d));
  d->Post();
  EXPECT_EQ(ColunasRZ(d, {"BDCODNAT", "BDVLRPIS", "BDVLRCOFINS"}), "5102|16,5|76");
}

}  // namespace uPlanoTrocaAplicaRedZTest
}  // namespace escrita
