#include "assessment/subassessment/uSQLRelSTRS1250.h"

#include <string>

#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {

namespace uSQLRelSTRS1250_ {

// The whole number a filter edit holds; -1 (matches no code) when its text is not one.
int CodigoFiltro(const TEdit_Codigo_Search_KVT* prEdit) {
  int w = 0;
  if (!TryStrToInt(Trim(prEdit->Text()), w)) return -1;
  return w;
}

bool TemTexto(const TEdit_Codigo_Search_KVT* prEdit) { return prEdit && !Trim(prEdit->Text()).empty(); }

// The product of a record's row in the product registry (its code is kept as text there).
constexpr const char cJuncaoProduto[] =
    " left outer join TCADPRO_VINC pv on (pv.BDCODEMP = v.BDCODEMP and pv.BDCODPROD = cast(v.BDCODPROD as "
    "varchar(60)))";

}  // namespace uSQLRelSTRS1250_

using namespace uSQLRelSTRS1250_;

// The filters of one run, read once from the controls.
struct TSQLRelSTRS1250::TFiltros {
  bool Empresa = false, Produto = false, NCM = false, Motivo = false;
  int CodEmp = 0, CodProduto = 0, CodMotivo = 0;
  std::string TextoNCM;
  int RefIni = 0, RefFim = 0;

  // Company and references of the records of alias v.
  void Periodo(TTextoSQL& prSQL) const {
    prSQL << " where v.BDREFERENCIA between " << RefIni << " and " << RefFim;
    if (Empresa) prSQL << " and v.BDCODEMP = " << CodEmp;
  }
  // Product and NCM (the product registry as pv).
  void ProdutoNCM(TTextoSQL& prSQL) const {
    if (Produto) prSQL << " and v.BDCODPROD = " << CodProduto;
    if (NCM) {
      prSQL << " and pv.BDNCMPROD = ";
      prSQL.Literal(TextoNCM);
    }
  }
  void FiltroMotivo(TTextoSQL& prSQL) const {
    if (Motivo) prSQL << " and v.BDMOTIVO = " << CodMotivo;
  }
};

TSQLRelSTRS1250::TSQLRelSTRS1250(TComponent* prOwner) : TComponent(prOwner) {
  FDaoC180 = TSQLMGR::CreateMgr(this);
  FDaoC181 = TSQLMGR::CreateMgr(this);
  FDaoC185 = TSQLMGR::CreateMgr(this);
  FDaoC186 = TSQLMGR::CreateMgr(this);
  FDaoC380 = TSQLMGR::CreateMgr(this);
  FDaoC480 = TSQLMGR::CreateMgr(this);
  FDaoMotivo = TSQLMGR::CreateMgr(this);
  FDAOProduto = TSQLMGR::CreateMgr(this);
  FDAOProdutoDados = TSQLMGR::CreateMgr(this);
}

TSQLRelSTRS1250::~TSQLRelSTRS1250() {
  for (TSQLMGR** w : {&FDaoC180, &FDaoC181, &FDaoC185, &FDaoC186, &FDaoC380, &FDaoC480, &FDaoMotivo, &FDAOProduto,
                      &FDAOProdutoDados}) {
    delete *w;
    *w = nullptr;
  }
}

bool TSQLRelSTRS1250::Marcado(const TCheckBox_Padrao_KVT* prCaixa) const { return prCaixa && prCaixa->Checked(); }

void TSQLRelSTRS1250::Execute() {
  for (TSQLMGR* w : {FDaoC180, FDaoC181, FDaoC185, FDaoC186, FDaoC380, FDaoC480, FDaoMotivo, FDAOProduto,
                     FDAOProdutoDados})
    w->EmptyDataSetDao();
  SetDados();
  // The link columns exist only once the list was opened (no product list without a kind checked).
  if (!FDAOProdutoDados->Active()) return;
  if (FDAOProdutoDados->RecordCount() > 0) FDAOProdutoDados->SetIndexFieldNamesProperty("BDCODEMP;BDREFERENCIA");
  FDAOProdutoDados->SetMasterFields("BDCODEMP;BDREFERENCIA");
}

void TSQLRelSTRS1250::SetDados() {
  TFiltros f;
  f.Empresa = TemTexto(FCodEmp);
  if (f.Empresa) f.CodEmp = CodigoFiltro(FCodEmp);
  f.Produto = TemTexto(FCodProduto);
  if (f.Produto) f.CodProduto = CodigoFiltro(FCodProduto);
  f.NCM = TemTexto(FNCMPROD);
  if (f.NCM) f.TextoNCM = Trim(FNCMPROD->Text());
  f.Motivo = TemTexto(FMOTIVO);
  if (f.Motivo) f.CodMotivo = CodigoFiltro(FMOTIVO);
  f.RefIni = FDataIni ? FDataIni->GetData_AnoMesBD() : 0;
  f.RefFim = FDataFim ? FDataFim->GetData_AnoMesBD() : 0;

  // ---- detail queries, one per checked kind
  struct TTipo {
    TCheckBox_Padrao_KVT* Caixa;
    TSQLMGR* Dao;
    TTextoSQL Selecao;  // the kind's select list, from and joins (records as v)
    TTextoSQL Relacao;  // the kind's relation
    bool Motivo;        // carries a motive (all but C180)
  };
  TTipo wTipos[] = {
      {FC180, FDaoC180,
       TTextoSQL("select v.*, pv.BDCODSAIDA, d.BDRESPRETENCAO, e.BDDATAENTRADAENT from OKA_EMP_TICMSSPED_1250_C180 v "
                 "left outer join OKA_EMP_TMOVC180_1250 d on (d.BDCODEMP = v.BDCODEMP and d.BDCHAVE = v.BDCHAVE "
                 "and d.BDORDEM = v.BDORDEM and d.BDORDEMPRO = v.BDORDEMPRO) "
                 "left outer join OKA_EMP_TMOVENT e on (e.BDCODEMP = v.BDCODEMP and e.BDCHAVE = v.BDCHAVE)"),
       TTextoSQL("OKA_EMP_TICMSSPED_1250_C180"), false},
      {FC181, FDaoC181,
       TTextoSQL("select v.*, pv.BDCODSAIDA, t.BDCODAJUR, e.BDDATAENTRADAENT from OKA_EMP_TICMSSPED_1250_C181 v "
                 "left outer join OKA_BASE_TTABINFAD57 t on (t.BDORDEM57 = v.BDMOTIVO) "
                 "left outer join OKA_EMP_TMOVENT e on (e.BDCODEMP = v.BDCODEMP and e.BDCHAVE = v.BDCHAVE)"),
       TTextoSQL("OKA_EMP_TICMSSPED_1250_C181"), true},
      {FC185, FDaoC185,
       TTextoSQL("select v.*, pv.BDCODSAIDA, t.BDCODAJUR, s.BDDATAEMISSAO from OKA_EMP_TICMSSPED_1250_C185 v "
                 "left outer join OKA_BASE_TTABINFAD57 t on (t.BDORDEM57 = v.BDMOTIVO) "
                 "left outer join OKA_EMP_TMOVSAI s on (s.BDCODEMP = v.BDCODEMP and s.BDCHAVE = v.BDCHAVE)"),
       TTextoSQL("OKA_EMP_TICMSSPED_1250_C185"), true},
      {FC186, FDaoC186,
       TTextoSQL("select v.*, pv.BDCODSAIDA, t.BDCODAJUR, s.BDDATAEMISSAO from OKA_EMP_TICMSSPED_1250_C186 v "
                 "left outer join OKA_BASE_TTABINFAD57 t on (t.BDORDEM57 = v.BDMOTIVO) "
                 "left outer join OKA_EMP_TMOVSAI s on (s.BDCODEMP = v.BDCODEMP and s.BDCHAVE = v.BDCHAVE)"),
       TTextoSQL("OKA_EMP_TICMSSPED_1250_C186"), true},
      {FC380, FDaoC380,
       TTextoSQL("select v.*, pv.BDCODSAIDA, t.BDCODAJUR, s.BDDATAEMISSAO from OKA_EMP_TICMSSPED_1250_C380 v "
                 "left outer join OKA_BASE_TTABINFAD57 t on (t.BDORDEM57 = v.BDMOTIVO) "
                 "left outer join OKA_EMP_TMOVSAI s on (s.BDCODEMP = v.BDCODEMP and s.BDCHAVE = v.BDCHAVE)"),
       TTextoSQL("OKA_EMP_TICMSSPED_1250_C380"), true},
      {FC480, FDaoC480,
       TTextoSQL("select v.*, pv.BDCODSAIDA, t.BDCODAJUR, z.BDDATAREDZ from OKA_EMP_TICMSSPED_1250_C480 v "
                 "left outer join OKA_BASE_TTABINFAD57 t on (t.BDORDEM57 = v.BDMOTIVO) "
                 "left outer join OKA_EMP_TREDZ z on (z.BDCODEMP = v.BDCODEMP and z.BDCHAVE = v.BDCHAVE)"),
       TTextoSQL("OKA_EMP_TICMSSPED_1250_C480"), true},
  };

  TTextoSQL wUniao;
  for (auto& k : wTipos) {
    if (!Marcado(k.Caixa)) continue;
    TTextoSQL w(k.Selecao);
    w << cJuncaoProduto;
    f.Periodo(w);
    if (k.Dao == FDaoC180) w << " and v.BDQUANTIDADE is not null";
    if (k.Dao == FDaoC181) w << " and v.BDMOTIVO is not null";
    f.ProdutoNCM(w);
    if (k.Motivo) f.FiltroMotivo(w);
    k.Dao->CommandText(w.Texto(), eaOpen);
    // The kind's products of the period (C180 and C181 only when they listed records).
    if ((k.Dao == FDaoC180 || k.Dao == FDaoC181) && k.Dao->RecordCount() == 0) continue;
    TTextoSQL p("select pv.BDCODSAIDA, v.BDCODEMP, v.BDREFERENCIA, pv.BDNCMPROD from ");
    p << k.Relacao
      << " v inner join TCADPRO_VINC pv on (pv.BDCODEMP = v.BDCODEMP and pv.BDCODPROD = cast(v.BDCODPROD as "
         "varchar(60)))";
    f.Periodo(p);
    if (k.Motivo) f.FiltroMotivo(p);
    p << " group by pv.BDCODSAIDA, v.BDCODEMP, v.BDREFERENCIA, pv.BDNCMPROD";
    if (!wUniao.Vazio()) wUniao << " Union All ";
    wUniao << p;
  }

  // ---- motive summary: C181, C185, C380 and C480
  if (Marcado(FCODMOTIVO)) {
    TTextoSQL wSub;
    for (auto& k : wTipos) {
      if (!Marcado(k.Caixa) || k.Dao == FDaoC180 || k.Dao == FDaoC186) continue;
      TTextoSQL s(
          "select v.BDMOTIVO, v.BDCODEMP, v.BDCODPROD, v.BDREFERENCIA, "
          "sum(v.BDVLRRESTITUIR * v.BDQUANTIDADE) as BDVLRRESTITUIRTOTAL, "
          "sum(v.BDVLRCOMPLEMENTAR * v.BDQUANTIDADE) as BDVLRCOMPLEMENTARTOTAL from ");
      s << k.Relacao << " v";
      f.Periodo(s);
      s << " group by v.BDMOTIVO, v.BDCODEMP, v.BDCODPROD, v.BDREFERENCIA";
      if (!wSub.Vazio()) wSub << " union all ";
      wSub << s;
    }
    // No kind of the summary checked: the summary stays empty.
    if (!wSub.Vazio()) {
      TTextoSQL m(
          "select sum(v.BDVLRRESTITUIRTOTAL) as BDVLRRESTITUIRTOTAL, "
          "sum(v.BDVLRCOMPLEMENTARTOTAL) as BDVLRCOMPLEMENTARTOTAL, v.BDMOTIVO, v.BDCODEMP, v.BDREFERENCIA, "
          "t.BDCODAJUR from (");
      m << wSub << ") v left outer join OKA_BASE_TTABINFAD57 t on (t.BDORDEM57 = v.BDMOTIVO)";
      if (f.NCM) m << cJuncaoProduto;
      m << " where 1 = 1";
      f.ProdutoNCM(m);
      f.FiltroMotivo(m);
      m << " group by t.BDCODAJUR, v.BDMOTIVO, v.BDCODEMP, v.BDREFERENCIA";
      FDaoMotivo->CommandText(m.Texto(), eaOpen);
    }
  }

  // ---- product lists
  if (wUniao.Vazio()) return;
  TTextoSQL wFiltro;
  if (f.Produto) {
    TTextoSQL s("select BDCODSAIDA from TCADPRO_VINC where BDCODPROD = ");
    s << "cast(" << f.CodProduto << " as varchar(60))";
    if (f.Empresa) s << " and BDCODEMP = " << f.CodEmp;
    FDAOProduto->CommandText(s.Texto(), eaOpen);
    const std::string wSaida = FDAOProduto->RecordCount() > 0 ? FDAOProduto->CampoTexto("BDCODSAIDA") : std::string();
    TTextoSQL c("u.BDCODSAIDA = ");
    c.Literal(wSaida);
    wFiltro.Condicao(c);
  }
  if (f.NCM) {
    TTextoSQL c("u.BDNCMPROD = ");
    c.Literal(f.TextoNCM);
    wFiltro.Condicao(c);
  }
  TTextoSQL wProdutos("select u.BDCODSAIDA as BDCODPROD, u.BDCODEMP, u.BDREFERENCIA from (");
  wProdutos << wUniao << ") u ";
  wProdutos << wFiltro << " group by u.BDCODSAIDA, u.BDCODEMP, u.BDREFERENCIA";
  FDAOProduto->CommandText(wProdutos.Texto(), eaOpen);
  TTextoSQL wDados("select u.BDCODEMP, u.BDREFERENCIA from (");
  wDados << wUniao << ") u group by u.BDCODEMP, u.BDREFERENCIA";
  FDAOProdutoDados->CommandText(wDados.Texto(), eaOpen);
}

}  // namespace escrita
