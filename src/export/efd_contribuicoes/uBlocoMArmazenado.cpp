// The stored path of block M: the registers M100 to M810 copied from the stored block M assessment
// of the filter and period of the block's last check, PIS (trPIS) then COFINS (trCofins).
//
// Every result set is read whole; the lines under a parent are its rows equal to it in the match
// keys (whatever order the database returns them in), taken in the order the set asks for.

#include <algorithm>
#include <map>
#include <vector>

#include "export/efd_contribuicoes/uBlocoM.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "export/efd_contribuicoes/uDarfPadrao.h"
#include "export/efd_contribuicoes/uFiltroEmpresas.h"
#include "export/efd_contribuicoes/uRegistrosBlocosFIMP1.h"
#include "export/efd_contribuicoes/uRegistrosEfdContribuicoes.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

namespace escrita::contribuicoes {

namespace uBlocoMArmazenado_ {

// One row of a result set, by upper-cased column name.
using TLinha = std::map<std::string, Variant>;

std::vector<TLinha> Le(const TTextoSQL& prSQL) {
  std::vector<TLinha> w;
  TSQLMGRDoPool q;
  q->CommandText(prSQL.Texto());
  for (q->First(); !q->Eof(); q->Next()) {
    TLinha l;
    for (int i = 0; i < q->FieldCount(); ++i) l[UpperCase(q->Fields(i).FieldName())] = q->Fields(i).AsVariant();
    w.push_back(std::move(l));
  }
  return w;
}

const Variant& Valor(const TLinha& l, const char* prCampo) {
  static const Variant cNulo;
  const auto i = l.find(prCampo);
  return i == l.end() ? cNulo : i->second;
}
std::string Txt(const TLinha& l, const char* prCampo) { return Trim(Valor(l, prCampo).AsStringDef()); }
Currency Cur(const TLinha& l, const char* prCampo) {
  const Variant& v = Valor(l, prCampo);
  return v.IsNull() ? Currency() : v.AsCurrency();
}
int Int(const TLinha& l, const char* prCampo) {
  const Variant& v = Valor(l, prCampo);
  return v.IsNull() ? 0 : v.AsInteger();
}
std::string Data(const TLinha& l, const char* prCampo) {
  const Variant& v = Valor(l, prCampo);
  if (v.IsNull()) return "";
  return arquivo::Data(v.AsDateTime());
}
// Equal in every column named (an absent or null value equals only another one).
bool Iguais(const TLinha& a, const TLinha& b, std::initializer_list<const char*> prCampos) {
  for (const char* c : prCampos) {
    const Variant &x = Valor(a, c), &y = Valor(b, c);
    if (x.IsNull() != y.IsNull()) return false;
    if (!x.IsNull() && x.AsString() != y.AsString()) return false;
  }
  return true;
}


// The stored quadros: credits, contribution fields, contribution detail, deferrals, revenue
// without contribution.
struct TQuadros {
  int Credito, Campos, Contribuicao, Diferimento, Receita;
};
TQuadros Quadros(TTipoReg t) { return t == trPIS ? TQuadros{11, 15, 19, 24, 26} : TQuadros{29, 33, 37, 42, 43}; }

}  // namespace uBlocoMArmazenado_

using namespace uBlocoMArmazenado_;

namespace uBlocoMArmazenado_ {

// " and <a>.BDCODQUADRO = q and <a>.BDREFERENCIA between ini and fim [and <a>.BDCODEMP in (...)]
// and <a>.BDRETIFICADORA = r" over the alias a.
void Condicoes(TTextoSQL& w, int prQuadro, const TBlocoMemory& prBloco, bool prRetificadora) {
  w << " and a.BDCODQUADRO = " << prQuadro << " and a.BDREFERENCIA between " << DateToRef(prBloco.GetDataIniBloco())
    << " and " << DateToRef(prBloco.GetDataFimBloco());
  if (!prBloco.GetFilterEmp().empty()) {
    w << " and ";
    TFiltroEmpresas::Empresas(prBloco.GetFilterEmp()).Escreve(w, "a");
  }
  w << " and a.BDRETIFICADORA = " << (prRetificadora ? 1 : 0);
}

}  // namespace uBlocoMArmazenado_

void TBlocoM::ExportaRegistrosBlocoM(bool prRetificadora) {
  FApuracaoArmazenada = true;
  FReceitasSemNatureza.clear();
  for (TTipoReg t : {trPIS, trCofins}) {
    GetSetM100_M500(t, prRetificadora);
    GetSetM200_M600(t, prRetificadora);
    GetSetM300_M700(t, prRetificadora);
    GetSetM400_M800(t, prRetificadora);
  }
}

namespace uBlocoMArmazenado_ {

// The account field of a stored detail line: the on-line account when the company exports the
// accounting account and the row has one, else the chart's short code.
std::string ContaDaLinha(const TLinha& l, bool prExportaContaContabil) {
  const std::string wConta = Txt(l, "BDCODTPLA");
  return prExportaContaContabil && !wConta.empty() ? wConta : Txt(l, "BDCTALON");
}

// The account of a stored line for register 0500 (nothing for a line without account): its year is
// the line's, its referential account the one the chart maps it to that year, the referential chart
// the company's.
void GuardaConta(TBlocoM& prBloco, const TLinha& l, const std::string& prReg, const std::string& prPlanoRef) {
  const std::string wConta = Txt(l, "BDCODTPLA");
  if (wConta.empty()) return;
  prBloco.fGuardaCODCTA(wConta, Txt(l, "BDREFERENCIA").substr(0, 4), Txt(l, "BDCODPLAPADRAO"),
                        Txt(l, "BDCODTPLAREF"), prPlanoRef, Txt(l, "BDCTALON"), prReg, "", wConta);
}

// " (select ...) BDCODTPLAREF,": the referential account the chart maps the row's account to in
// the year of its reference, in the company's referential chart (any, when it has none).
void ContaReferencial(TTextoSQL& w, const std::string& prPlanoRef) {
  w << " (select first 1 E.BDCODTPLAREF from PLANOS_TPLA_ECF E where E.BDANO = a.BDREFERENCIA / 100 and"
       " E.BDCODPLAPADRAO = a.BDCODPLAPADRAO and E.BDCODTPLA = a.BDCODTPLA";
  int wPlano = 0;
  if (TryStrToInt(prPlanoRef, wPlano)) w << " and E.BDCODPLAPADRAOREF = " << wPlano;
  w << ") BDCODTPLAREF,";
}

// The referential chart of the selected company (empty without one).
std::string PlanoReferencial(TDaoAgregado* prDao) {
  if (!prDao || !prDao->FDAOEmpresa) return "";
  const int wCod = prDao->GetCodEmpSelecao();
  if (wCod > 0 && !prDao->FDAOEmpresa->SearchKey("BDCODEMP", {Variant(wCod)})) return "";
  TField* f = prDao->FDAOEmpresa->FindField("BDCODPLAPADRAOREF");
  return f && !f->IsNull() ? Trim(f->AsString()) : std::string();
}

}  // namespace uBlocoMArmazenado_

// ---- M100 to M115 ----------------------------------------------------------------------------------

void TBlocoM::GetSetM100_M500(TTipoReg prTipoReg, bool prRetificadora) {
  const bool wPIS = prTipoReg == trPIS;
  const int q = Quadros(prTipoReg).Credito;
  const bool wContaContabil = FDaoAgregado && FDaoAgregado->FExportaContaContabil;
  const std::string wPlanoRef = PlanoReferencial(FDaoAgregado);

  TTextoSQL a("select a.BDCODMATRIZ, a.BDREFERENCIA, a.BDIND_CRED_ORI, a.BDALIQ, a.BDALIQ_QUANT, a.BDCODCRE_4_3_6,"
              " t.BDCODEXPCRE BDCODCRE_4_3_6EXP, a.BDCODPERIODO, a.BDCODQUADRO, sum(a.BDVL_BC) BDVL_BC,"
              " sum(a.BDQUANT_BC) BDQUANT_BC, sum(a.BDVL_CRED) BDVL_CRED, sum(a.BDVL_AJUS_ACRES) BDVL_AJUS_ACRES,"
              " sum(a.BDVL_AJUS_REDUC) BDVL_AJUS_REDUC, sum(a.BDVL_CRED_DIF) BDVL_CRED_DIF,"
              " sum(a.BDVL_CRED_DISP) BDVL_CRED_DISP, sum(a.BDVL_CRED_DESC) BDVL_CRED_DESC, sum(a.BDSLD_CRED) BDSLD_CRED,"
              " max(a.BDIND_DESC_CRED) BDIND_DESC_CRED"
              " from OKA_EMP_TBLOCOM100_500 a left join OKA_BASE_TTAB_4_3_6 t on (t.BDCODCRE_4_3_6 = a.BDCODCRE_4_3_6)"
              " where 1 = 1");
  Condicoes(a, q, *this, prRetificadora);
  a << " group by a.BDCODMATRIZ, a.BDREFERENCIA, a.BDIND_CRED_ORI, a.BDALIQ, a.BDALIQ_QUANT, a.BDCODCRE_4_3_6,"
       " t.BDCODEXPCRE, a.BDCODPERIODO, a.BDCODQUADRO"
       " order by a.BDCODMATRIZ, a.BDREFERENCIA, t.BDCODEXPCRE, a.BDIND_CRED_ORI, a.BDALIQ, a.BDALIQ_QUANT";
  TTextoSQL b(
      "select a.BDCODMATRIZ, a.BDREFERENCIA, a.BDDESC_CRED, a.BDALIQ, a.BDCODCRE_4_3_6, t.BDCODEXPCRE BDCODCRE_4_3_6EXP,"
      " a.BDCODNATBC, n.BDREGEXP BDCODNATBCEXP, a.BDCODCSTPIS, a.BDCODCSTCOF, cp.BDCSTPIS, cc.BDCSTCOF,"
      " sum(a.BDVL_BC_TOT) BDVL_BC_TOT, sum(a.BDVL_BC_CUM) BDVL_BC_CUM, sum(a.BDVL_BC_NC) BDVL_BC_NC,"
      " sum(a.BDVL_BC) BDVL_BC, sum(a.BDQUANT_BC_TOT) BDQUANT_BC_TOT, sum(a.BDQUANT_BC) BDQUANT_BC"
      " from OKA_EMP_TBLOCOM105_M505 a left join OKA_BASE_TTAB_4_3_6 t on (t.BDCODCRE_4_3_6 = a.BDCODCRE_4_3_6)"
      " left join OKA_BASE_TNATBCPISCOFINS n on (n.BDCODNATBC = a.BDCODNATBC)"
      " left join OKA_BASE_TTABCSTPIS cp on (cp.BDCODCSTPIS = a.BDCODCSTPIS)"
      " left join OKA_BASE_TTABCSTCOF cc on (cc.BDCODCSTCOF = a.BDCODCSTCOF) where 1 = 1");
  Condicoes(b, q, *this, prRetificadora);
  b << " group by a.BDCODMATRIZ, a.BDREFERENCIA, a.BDDESC_CRED, a.BDALIQ, a.BDCODCRE_4_3_6, t.BDCODEXPCRE,"
       " a.BDCODNATBC, n.BDREGEXP, a.BDCODCSTPIS, a.BDCODCSTCOF, cp.BDCSTPIS, cc.BDCSTCOF"
       " order by a.BDCODMATRIZ, a.BDREFERENCIA, a.BDCODCRE_4_3_6, a.BDALIQ, n.BDREGEXP, cp.BDCSTPIS, cc.BDCSTCOF";
  TTextoSQL c("select a.BDCODMATRIZ, a.BDREFERENCIA, a.BDCHAVE, a.BDORDEM, p.BDCODCRE_4_3_6, p.BDALIQ, a.BDIND_AJ,"
              " a.BDNUM_DOC, a.BDDT_REF, a.BDDESCR_AJ, a.BDVL_AJ, a.BDCODAJUEFDC, aj.BDCODAJUEXP BDCODAJUEFDCEXP"
              " from OKA_EMP_TBLOCOM110_M510 a join OKA_EMP_TBLOCOM100_500 p on (p.BDCODPERIODO = a.BDCODPERIODO and"
              " p.BDCODEMP = a.BDCODEMP and p.BDCODMATRIZ = a.BDCODMATRIZ and p.BDCODQUADRO = a.BDCODQUADRO and"
              " p.BDREFERENCIA = a.BDREFERENCIA and p.BDCHAVE = a.BDCHAVE and p.BDRETIFICADORA = a.BDRETIFICADORA)"
              " left join OKA_BASE_TTABCODAJUEFDC aj on (aj.BDCODAJUEFDC = a.BDCODAJUEFDC) where 1 = 1");
  Condicoes(c, q, *this, prRetificadora);
  c << " order by a.BDCODMATRIZ, a.BDREFERENCIA, a.BDCHAVE, a.BDORDEM";
  TTextoSQL d("select");
  ContaReferencial(d, wPlanoRef);
  d << " a.BDCODMATRIZ, a.BDREFERENCIA, a.BDCHAVE, a.BDORDEM, a.BDORDEMDET, a.BDCODCSTPIS, a.BDCODCSTCOF,"
              " a.BDDET_VALOR_AJ, a.BDDET_BC_CRED, a.BDDET_ALIQ, a.BDDT_OPER_AJ, a.BDDESC_AJ, a.BDCODPLAPADRAO,"
              " a.BDCODTPLA, a.BDINFO_COMPL, p.BDCODCRE_4_3_6, p.BDALIQ, ct.BDCTALON, a.BDCODTPLA BDCODCTA, ";
  if (wPIS)
    d << "cp.BDCSTPIS";
  else
    d << "cc.BDCSTCOF";
  d << " BDCST from OKA_EMP_TBLOCOM115_M515 a join OKA_EMP_TBLOCOM110_M510 m on (m.BDCODPERIODO = a.BDCODPERIODO and"
       " m.BDCODEMP = a.BDCODEMP and m.BDCODMATRIZ = a.BDCODMATRIZ and m.BDCODQUADRO = a.BDCODQUADRO and"
       " m.BDREFERENCIA = a.BDREFERENCIA and m.BDCHAVE = a.BDCHAVE and m.BDORDEM = a.BDORDEM and"
       " m.BDRETIFICADORA = a.BDRETIFICADORA)"
       " join OKA_EMP_TBLOCOM100_500 p on (p.BDCODPERIODO = a.BDCODPERIODO and p.BDCODEMP = a.BDCODEMP and"
       " p.BDCODMATRIZ = a.BDCODMATRIZ and p.BDCODQUADRO = a.BDCODQUADRO and p.BDREFERENCIA = a.BDREFERENCIA and"
       " p.BDCHAVE = a.BDCHAVE and p.BDRETIFICADORA = a.BDRETIFICADORA)"
       " left join OKA_BASE_TTABCSTPIS cp on (cp.BDCODCSTPIS = a.BDCODCSTPIS)"
       " left join OKA_BASE_TTABCSTCOF cc on (cc.BDCODCSTCOF = a.BDCODCSTCOF)"
       " left join PLANOS_TPLA ct on (ct.BDCODPLAPADRAO = a.BDCODPLAPADRAO and ct.BDCODTPLA = a.BDCODTPLA) where 1 = 1";
  Condicoes(d, q, *this, prRetificadora);
  d << " order by a.BDCODMATRIZ, a.BDREFERENCIA, a.BDCHAVE, a.BDORDEM, a.BDORDEMDET";
  const std::vector<TLinha> A = Le(a), B = Le(b), C = Le(c), D = Le(d);

  const arquivo::TRegistro &r100 = wPIS ? registros::cM100 : registros::cM500,
                          &r105 = wPIS ? registros::cM105 : registros::cM505,
                          &r110 = wPIS ? registros::cM110 : registros::cM510,
                          &r115 = wPIS ? registros::cM115 : registros::cM515;
  static const std::vector<std::string> cComQuantidade{"103", "105", "107", "108", "203", "205",
                                                       "207", "208", "303", "305", "307", "308"};
  for (const TLinha& g : A) {
    AddLinha(r100, {Txt(g, "BDCODCRE_4_3_6EXP"), Txt(g, "BDIND_CRED_ORI"), Cur(g, "BDVL_BC"),
                               arquivo::TValorCampo::SeNaoZero(Cur(g, "BDALIQ")), arquivo::TValorCampo::SeNaoZero(Cur(g, "BDQUANT_BC")),
                               arquivo::TValorCampo::SeNaoZero(Cur(g, "BDALIQ_QUANT")), Cur(g, "BDVL_CRED"),
                               Cur(g, "BDVL_AJUS_ACRES"), Cur(g, "BDVL_AJUS_REDUC"),
                               Cur(g, "BDVL_CRED_DIF"), Cur(g, "BDVL_CRED_DISP"),
                               Txt(g, "BDIND_DESC_CRED"), Cur(g, "BDVL_CRED_DESC"),
                               Cur(g, "BDSLD_CRED")});
    // The rate the details are matched by: the percentage, or the rate per quantity.
    const Currency wAliq = Cur(g, "BDALIQ") > Currency() ? Cur(g, "BDALIQ") : Cur(g, "BDALIQ_QUANT");
    auto DoGrupo = [&](const TLinha& l) {
      return Iguais(l, g, {"BDCODMATRIZ", "BDREFERENCIA", "BDCODCRE_4_3_6"}) && Cur(l, "BDALIQ") == wAliq;
    };
    for (const TLinha& l : B) {
      if (!DoGrupo(l)) continue;
      const std::string wTipo = Txt(l, "BDCODCRE_4_3_6EXP");
      const bool wQuantidade =
          !wTipo.empty() && std::all_of(wTipo.begin(), wTipo.end(), [](char ch) { return ch >= '0' && ch <= '9'; }) &&
          std::find(cComQuantidade.begin(), cComQuantidade.end(), wTipo) != cComQuantidade.end();
      const std::string wNat = Txt(l, "BDCODNATBCEXP");
      AddLinha(r105, {wNat, Txt(l, wPIS ? "BDCSTPIS" : "BDCSTCOF"), Cur(l, "BDVL_BC_TOT"),
                                 Cur(l, "BDVL_BC_CUM"), Cur(l, "BDVL_BC_NC"),
                                 Cur(l, "BDVL_BC"),
                                 wQuantidade ? arquivo::TValorCampo(Cur(l, "BDQUANT_BC_TOT")) : arquivo::TValorCampo(),
                                 Cur(l, "BDQUANT_BC"),
                                 wNat == "13" ? "Outras operações com direito a crédito" : Txt(l, "BDDESC_CRED")});
    }
    for (const TLinha& m : C) {
      if (!DoGrupo(m)) continue;
      AddLinha(r110, {Txt(m, "BDIND_AJ"), Cur(m, "BDVL_AJ"), Txt(m, "BDCODAJUEFDCEXP"),
                                 Txt(m, "BDNUM_DOC"), Txt(m, "BDDESCR_AJ"), Data(m, "BDDT_REF")});
      // The details of the adjustment: those of its own key and order.
      for (const TLinha& e : D) {
        if (!Iguais(e, m, {"BDCODMATRIZ", "BDREFERENCIA", "BDCHAVE", "BDORDEM"})) continue;
        AddLinha(r115, {Cur(e, "BDDET_VALOR_AJ"), Txt(e, "BDCST"), Cur(e, "BDDET_BC_CRED"),
                                   Cur(e, "BDDET_ALIQ"), Data(e, "BDDT_OPER_AJ"), Txt(e, "BDDESC_AJ"),
                                   ContaDaLinha(e, wContaContabil), Txt(e, "BDINFO_COMPL")});
        GuardaConta(*this, e, r115.Codigo, wPlanoRef);
      }
    }
  }
}

// ---- M200 to M230 ----------------------------------------------------------------------------------

void TBlocoM::GetSetM200_M600(TTipoReg prTipoReg, bool prRetificadora) {
  const bool wPIS = prTipoReg == trPIS;
  const TQuadros wQ = Quadros(prTipoReg);
  const bool wContaContabil = FDaoAgregado && FDaoAgregado->FExportaContaContabil;
  const std::string wPlanoRef = PlanoReferencial(FDaoAgregado);
  const bool wDesde2019 = (FDaoAgregado ? FDaoAgregado->FDataFim : FDataFim) >= EncodeDate(2019, 1, 1);

  // Set A: the M200 fields of the head offices, summed per head office, reference and field.
  TTextoSQL a("select a.BDCODEMP BDCODMATRIZ, a.BDREFERENCIA, a.BDNUMCAMPO, sum(a.BDVALOR) BDVALOR"
              " from OKA_EMP_TBLOCOMGERREG a where a.BDCODEMP in (select e.BDCODEMP from TEMPRESAS e"
              " where e.BDCODMATRIZ is null)");
  Condicoes(a, wQ.Campos, *this, prRetificadora);
  a << " group by a.BDCODEMP, a.BDREFERENCIA, a.BDNUMCAMPO order by a.BDCODEMP, a.BDREFERENCIA, a.BDNUMCAMPO";
  const std::vector<TLinha> A = Le(a);

  // Set B: the guides of the period less what the month before accumulated (never below zero).
  TFiltroEmpresas wFiltroGuias = TFiltroEmpresas::Empresas(FFilterEmp);
  if (FDaoAgregado && FDaoAgregado->FCodEmp && !FDaoAgregado->FCodEmp->IsEmpty()) {
    TDAOFactory& s = *FDaoAgregado->FCodEmp;
    TField* wSCP = s.FindField("BDISSCP");
    TField* wPorSCP = s.FindField("BDEXPORTAPORSCP");
    if (wSCP && UpperCase(Trim(wSCP->AsString())) == "TRUE")
      wFiltroGuias = TFiltroEmpresas::SCP({s.FN("BDCODEMP").AsInteger()});
    else if (wPorSCP && UpperCase(Trim(wPorSCP->AsString())) == "TRUE")
      wFiltroGuias = TFiltroEmpresas::SemSCP(FFilterEmp);
  }
  std::vector<TLinha> B;
  {
    TSQLMGRDoPool g;
    g->CommandText(getSelectStringDarfPadrao(wPIS ? "06" : "07", wFiltroGuias, false, FDataIni, FDataFim,
                                             dmaAcumuladoAnteriorSePositivo));
    for (g->First(); !g->Eof(); g->Next())
      B.push_back({{"BDCODEMP", g->FN("BDCODEMP").AsVariant()},
                   {"BDREFERENCIA", g->FN("BDREFERENCIA").AsVariant()},
                   {"NUM_CAMPO", g->FN("NUM_CAMPO").AsVariant()},
                   {"COD_REC", g->FN("COD_REC").AsVariant()},
                   {"BDVALOR", g->FN("BDVALOR").AsVariant()}});
  }
  std::stable_sort(B.begin(), B.end(), [](const TLinha& x, const TLinha& y) {
    return std::make_tuple(Int(x, "BDREFERENCIA"), Txt(x, "NUM_CAMPO"), Txt(x, "COD_REC"), Int(x, "BDCODEMP")) <
           std::make_tuple(Int(y, "BDREFERENCIA"), Txt(y, "NUM_CAMPO"), Txt(y, "COD_REC"), Int(y, "BDCODEMP"));
  });
  if (prRetificadora) {
    // A rectifying file pays what the rectifying assessment says is due: field 8 (non-cumulative)
    // or 12 (cumulative) of the company's stored M200.
    for (TLinha& l : B) {
      const std::string wCod = Txt(l, "COD_REC").substr(0, 4);
      TTextoSQL w("select first 1 g.BDVALOR from OKA_EMP_TBLOCOMGERREG g where g.BDCODEMP = ");
      w << Int(l, "BDCODEMP") << " and g.BDREFERENCIA = " << Int(l, "BDREFERENCIA")
        << " and g.BDRETIFICADORA = 1 and g.BDCODQUADRO = " << wQ.Campos;
      if (wCod == "6912" || wCod == "5856")
        w << " and g.BDNUMCAMPO = 8";
      else if (wCod == "8109" || wCod == "2172")
        w << " and g.BDNUMCAMPO = 12";
      const std::vector<TLinha> v = Le(w);
      l["BDVALOR"] = v.empty() ? Variant(Currency()) : Variant(Cur(v.front(), "BDVALOR"));
    }
  }

  // Set C: M210 groups.
  TTextoSQL c("select a.BDCODQUADRO, a.BDCODPERIODO, a.BDCODMATRIZ, a.BDREFERENCIA, a.BDALIQ, a.BDALIQ_QUANT,"
              " cs.BDCODCSOCIALEXP, sum(a.BDVL_REC_BRT) BDVL_REC_BRT, sum(a.BDVL_BC_CONT) BDVL_BC_CONT,"
              " sum(a.BDQUANT_BC) BDQUANT_BC, sum(a.BDVL_CONT_APUR) BDVL_CONT_APUR,"
              " sum(a.BDVL_AJUS_ACRES) BDVL_AJUS_ACRES, sum(a.BDVL_AJUS_REDUC) BDVL_AJUS_REDUC,"
              " sum(a.BDVL_CONT_DIFER) BDVL_CONT_DIFER, sum(a.BDVL_CONT_DIFER_ANT) BDVL_CONT_DIFER_ANT,"
              " sum(a.BDVL_CONT_PER) BDVL_CONT_PER, sum(a.BDVL_AJUS_ACRES_BC) BDVL_AJUS_ACRES_BC,"
              " sum(a.BDVL_AJUS_REDUC_BC) BDVL_AJUS_REDUC_BC, sum(a.BDVL_BC_CONT_AJUS) BDVL_BC_CONT_AJUS"
              " from OKA_EMP_TBLOCOM210_M610 a left join OKA_BASE_TTABCSOCIAL_4_3_5 cs on"
              " (cs.BDCODCSOCIAL = a.BDCODCSOCIAL) where 1 = 1");
  Condicoes(c, wQ.Contribuicao, *this, prRetificadora);
  c << " group by a.BDCODQUADRO, a.BDCODPERIODO, a.BDCODMATRIZ, a.BDREFERENCIA, a.BDALIQ, a.BDALIQ_QUANT,"
       " cs.BDCODCSOCIALEXP order by a.BDCODQUADRO, a.BDCODPERIODO, a.BDCODMATRIZ, a.BDREFERENCIA,"
       " cs.BDCODCSOCIALEXP, a.BDALIQ";
  // The M210 of a detail row (its rate, quantity rate and social-contribution code).
  auto Pai = [](TTextoSQL& w) {
    w << " join OKA_EMP_TBLOCOM210_M610 p on (p.BDCODPERIODO = a.BDCODPERIODO and p.BDCODEMP = a.BDCODEMP and"
         " p.BDCODMATRIZ = a.BDCODMATRIZ and p.BDCODQUADRO = a.BDCODQUADRO and p.BDREFERENCIA = a.BDREFERENCIA and"
         " p.BDCHAVE = a.BDCHAVE and p.BDRETIFICADORA = a.BDRETIFICADORA)"
         " left join OKA_BASE_TTABCSOCIAL_4_3_5 cs on (cs.BDCODCSOCIAL = p.BDCODCSOCIAL)";
  };
  TTextoSQL d("select a.BDCODPERIODO, a.BDCODMATRIZ, a.BDCODQUADRO, a.BDREFERENCIA, a.BDTIPOSOCCOOP,"
              " tc.BDTIPOSOCEXP BDTIPOSOCCOOPEXP, p.BDALIQ, p.BDALIQ_QUANT, cs.BDCODCSOCIALEXP,"
              " sum(a.BDVL_BC_CONT_ANT_EXC) BDVL_BC_CONT_ANT_EXC, sum(a.BDVL_EXC_COOP_GER) BDVL_EXC_COOP_GER,"
              " sum(a.BDVL_EXC_ESP_COOP) BDVL_EXC_ESP_COOP, sum(a.BDVL_BC_CONT) BDVL_BC_CONT"
              " from OKA_EMP_TBLOCOM211_M611 a");
  Pai(d);
  d << " left join OKA_BASE_TTABINDTIPOCOOP tc on (tc.BDTIPOSOCCOOP = a.BDTIPOSOCCOOP) where 1 = 1";
  Condicoes(d, wQ.Contribuicao, *this, prRetificadora);
  d << " group by a.BDCODPERIODO, a.BDCODMATRIZ, a.BDCODQUADRO, a.BDREFERENCIA, a.BDTIPOSOCCOOP, tc.BDTIPOSOCEXP,"
       " p.BDALIQ, p.BDALIQ_QUANT, cs.BDCODCSOCIALEXP order by a.BDCODMATRIZ, a.BDREFERENCIA, tc.BDTIPOSOCEXP";
  TTextoSQL e("select");
  ContaReferencial(e, wPlanoRef);
  e << " a.BDCODMATRIZ, a.BDREFERENCIA, a.BDCHAVE, a.BDORDEM, a.BDCOD_AJ_BC, a.BDIND_AJ_BC, a.BDVL_AJ_BC,"
              " a.BDNUMDOC, a.BDDESCR_AJ_BC, a.BDDT_REF_AJU, a.BDCNPJ_ESTAB, a.BDINFO_COMPL, a.BDCODPLAPADRAO,"
              " a.BDCODTPLA, aj.BDCOD_AJ_BC_EXP, ct.BDCTALON, p.BDALIQ, p.BDALIQ_QUANT, cs.BDCODCSOCIALEXP"
              " from OKA_EMP_TBLOCOM215_M615 a";
  Pai(e);
  e << " left join OKA_BASE_TTABAJU_4_3_18 aj on (aj.BDCOD_AJ_BC = a.BDCOD_AJ_BC)"
       " left join PLANOS_TPLA ct on (ct.BDCODPLAPADRAO = a.BDCODPLAPADRAO and ct.BDCODTPLA = a.BDCODTPLA) where 1 = 1";
  Condicoes(e, wQ.Contribuicao, *this, prRetificadora);
  e << " order by a.BDCODMATRIZ, a.BDREFERENCIA, a.BDCHAVE, a.BDORDEM";

  // Set F: the adjustments. Under credit control the reductions are the uses of credit recorded in
  // the period (each with its date and amount, whatever period generated the credit) and the
  // increases come from the assessment; otherwise all come from the assessment.
  const bool wControle = ControleCredito(FDaoAgregado ? IntToStr(FDaoAgregado->GetCodEmpSelecao()) : std::string());
  auto Armazenados = [&](bool prSoAcrescimos) {
    TTextoSQL w("select a.BDCODMATRIZ, a.BDCODEMP, a.BDREFERENCIA, a.BDCHAVE, min(a.BDORDEM) BDORDEM, a.BDIND_AJ,"
                " a.BDNUM_DOC, a.DESCR_AJ, a.BDDT_REF, sum(a.BDVL_AJ) BDVL_AJ, a.BDCODAJUEFDC,"
                " aj.BDCODAJUEXP BDCODAJUEFDCEXP, p.BDALIQ, p.BDALIQ_QUANT, cs.BDCODCSOCIALEXP"
                " from OKA_EMP_TBLOCOM220_M620 a");
    Pai(w);
    w << " left join OKA_BASE_TTABCODAJUEFDC aj on (aj.BDCODAJUEFDC = a.BDCODAJUEFDC) where 1 = 1";
    Condicoes(w, wQ.Contribuicao, *this, prRetificadora);
    if (prSoAcrescimos) w << " and a.BDIND_AJ = '1'";
    w << " group by a.BDCODMATRIZ, a.BDCODEMP, a.BDREFERENCIA, a.BDCHAVE, a.BDIND_AJ, a.BDNUM_DOC, a.DESCR_AJ,"
         " a.BDDT_REF, a.BDCODAJUEFDC, aj.BDCODAJUEXP, p.BDALIQ, p.BDALIQ_QUANT, cs.BDCODCSOCIALEXP"
         " order by a.BDCODMATRIZ, a.BDREFERENCIA, a.BDCHAVE, 5";
    return Le(w);
  };
  std::vector<TLinha> F;
  if (wControle) {
    TTextoSQL w("select a.BDCODMATRIZ, a.BDCODEMP, a.BDREFERENCIA, a.BDCHAVE, min(a.BDORDEM) BDORDEM, a.BDIND_AJ,"
                " a.BDNUM_DOC, a.DESCR_AJ, u.BDDT_REF, u.BDVL_AJ_UTILIZADO BDVL_AJ, a.BDCODAJUEFDC,"
                " aj.BDCODAJUEXP BDCODAJUEFDCEXP, p.BDALIQ, p.BDALIQ_QUANT, cs.BDCODCSOCIALEXP"
                " from OKA_EMP_TCREDITO_M220_M620 u join OKA_EMP_TBLOCOM220_M620 a on (a.BDCODEMP = u.BDCODEMP and"
                " a.BDCODMATRIZ = u.BDCODMATRIZ and a.BDCODQUADRO = u.BDCODQUADRO and a.BDCHAVE = u.BDCHAVE and"
                " a.BDORDEM = u.BDORDEM and a.BDREFERENCIA = u.BDREFLANM220 and a.BDRETIFICADORA = u.BDRETIFICADORA)");
    Pai(w);
    w << " left join OKA_BASE_TTABCODAJUEFDC aj on (aj.BDCODAJUEFDC = a.BDCODAJUEFDC) where a.BDCODQUADRO = "
      << wQ.Contribuicao << " and u.BDREFERENCIA between " << DateToRef(FDataIni) << " and " << DateToRef(FDataFim)
      << " and a.BDRETIFICADORA = " << (prRetificadora ? 1 : 0);
    if (!FFilterEmp.empty()) {
      w << " and ";
      TFiltroEmpresas::Empresas(FFilterEmp).Escreve(w, "a");
    }
    w << " group by a.BDCODMATRIZ, a.BDCODEMP, a.BDREFERENCIA, a.BDCHAVE, a.BDIND_AJ, a.BDNUM_DOC, a.DESCR_AJ,"
         " u.BDDT_REF, u.BDVL_AJ_UTILIZADO, a.BDCODAJUEFDC, aj.BDCODAJUEXP, p.BDALIQ, p.BDALIQ_QUANT,"
         " cs.BDCODCSOCIALEXP order by a.BDCODMATRIZ, a.BDREFERENCIA, a.BDCHAVE, 5, u.BDDT_REF";
    F = Le(w);
    for (TLinha& l : Armazenados(true)) F.push_back(std::move(l));
  } else {
    F = Armazenados(false);
  }
  TTextoSQL g("select");
  ContaReferencial(g, wPlanoRef);
  g << " a.BDCODEMP, a.BDCODMATRIZ, a.BDREFERENCIA, a.BDCHAVE, a.BDORDEM, a.BDORDEMDET,"
              " a.BDDET_VALOR_AJ, a.BDDET_BC_CRED, a.BDDET_ALIQ, a.BDDT_OPER_AJ, a.BDDESC_AJ, a.BDCODPLAPADRAO,"
              " a.BDCODTPLA, a.BDINFO_COMPL, ct.BDCTALON, ";
  if (wPIS)
    g << "cp.BDCSTPIS";
  else
    g << "cc.BDCSTCOF";
  g << " BDCODCST from OKA_EMP_TBLOCOM225_M625 a"
       " left join OKA_BASE_TTABCSTPIS cp on (cp.BDCODCSTPIS = a.BDCODCSTPIS)"
       " left join OKA_BASE_TTABCSTCOF cc on (cc.BDCODCSTCOF = a.BDCODCSTCOF)"
       " left join PLANOS_TPLA ct on (ct.BDCODPLAPADRAO = a.BDCODPLAPADRAO and ct.BDCODTPLA = a.BDCODTPLA) where 1 = 1";
  Condicoes(g, wQ.Contribuicao, *this, prRetificadora);
  g << " order by a.BDCODMATRIZ, a.BDREFERENCIA, a.BDCHAVE, a.BDORDEM, a.BDORDEMDET";
  TTextoSQL h("select a.BDCODMATRIZ, a.BDCNPJ, a.BDREFERENCIA, a.BDCODCRE_4_3_6, t.BDCODEXPCRE BDCODCRE_4_3_6EXP,"
              " p.BDALIQ, p.BDALIQ_QUANT, cs.BDCODCSOCIALEXP, sum(a.BDVL_VEND) BDVL_VEND,"
              " sum(a.BDVL_NAO_RECEB) BDVL_NAO_RECEB, sum(a.BDVL_CONT_DIF) BDVL_CONT_DIF,"
              " sum(a.BDVL_CRED_DIF) BDVL_CRED_DIF from OKA_EMP_TBLOCOM230_M630 a");
  Pai(h);
  h << " left join OKA_BASE_TTAB_4_3_6 t on (t.BDCODCRE_4_3_6 = a.BDCODCRE_4_3_6) where 1 = 1";
  Condicoes(h, wQ.Contribuicao, *this, prRetificadora);
  h << " group by a.BDCODMATRIZ, a.BDCNPJ, a.BDREFERENCIA, a.BDCODCRE_4_3_6, t.BDCODEXPCRE, p.BDALIQ,"
       " p.BDALIQ_QUANT, cs.BDCODCSOCIALEXP order by a.BDCODMATRIZ, a.BDREFERENCIA, a.BDCNPJ, t.BDCODEXPCRE";
  const std::vector<TLinha> C = Le(c), D = Le(d), E = Le(e), G = Le(g), H = Le(h);

  // Lines: M200 per head office and reference; fields 2 to 13 (a missing one written 0,00, a field
  // number outside them skipped, so the loop always advances).
  const arquivo::TRegistro &r200 = wPIS ? registros::cM200 : registros::cM600,
                          &r205 = wPIS ? registros::cM205 : registros::cM605;
  for (size_t i = 0; i < A.size();) {
    const TLinha& wPrimeira = A[i];
    std::vector<arquivo::TValorCampo> wCampos(std::size(registros::cCamposContribuicao), Currency());
    for (; i < A.size() && Iguais(A[i], wPrimeira, {"BDCODMATRIZ", "BDREFERENCIA"}); ++i) {
      const int n = Int(A[i], "BDNUMCAMPO");
      if (n >= 2 && n <= 13) wCampos[static_cast<size_t>(n - 2)] = Cur(A[i], "BDVALOR");
    }
    AddLinha(r200, wCampos);
  }
  if (B.empty()) {
    bool wDevido = false;
    for (const TLinha& l : A)
      if (Int(l, "BDNUMCAMPO") == 13 && Cur(l, "BDVALOR") > Currency()) wDevido = true;
    if (wDevido) InformaGuiasAusentes(wPIS);
  }
  for (const TLinha& l : B)
    if (Cur(l, "BDVALOR") != Currency())
      AddLinha(r205, {Txt(l, "NUM_CAMPO"), Txt(l, "COD_REC"), Cur(l, "BDVALOR")});
  const arquivo::TRegistro& r210 = wDesde2019 ? (wPIS ? registros::cM210 : registros::cM610)
                                              : (wPIS ? registros::cM210Ate2018 : registros::cM610Ate2018);
  const arquivo::TRegistro &r211 = wPIS ? registros::cM211 : registros::cM611,
                          &r215 = wPIS ? registros::cM215 : registros::cM615,
                          &r220 = wPIS ? registros::cM220 : registros::cM620,
                          &r225 = wPIS ? registros::cM225 : registros::cM625,
                          &r230 = wPIS ? registros::cM230 : registros::cM630;
  for (const TLinha& k : C) {
    std::vector<arquivo::TValorCampo> w{Txt(k, "BDCODCSOCIALEXP"), Cur(k, "BDVL_REC_BRT"), Cur(k, "BDVL_BC_CONT")};
    if (wDesde2019)
      for (const char* f : {"BDVL_AJUS_ACRES_BC", "BDVL_AJUS_REDUC_BC", "BDVL_BC_CONT_AJUS"}) w.push_back(Cur(k, f));
    w.push_back(arquivo::TValorCampo::SeNaoZero(Cur(k, "BDALIQ")));
    w.push_back(Cur(k, "BDQUANT_BC"));
    w.push_back(arquivo::TValorCampo::SeNaoZero(Cur(k, "BDALIQ_QUANT")));
    for (const char* f : {"BDVL_CONT_APUR", "BDVL_AJUS_ACRES", "BDVL_AJUS_REDUC", "BDVL_CONT_DIFER",
                          "BDVL_CONT_DIFER_ANT", "BDVL_CONT_PER"})
      w.push_back(Cur(k, f));
    AddLinha(r210, w);

    for (const TLinha& l : D)
      if (Iguais(l, k, {"BDCODPERIODO", "BDCODMATRIZ", "BDCODQUADRO", "BDREFERENCIA", "BDALIQ", "BDALIQ_QUANT",
                        "BDCODCSOCIALEXP"}))
        AddLinha(r211, {Txt(l, "BDTIPOSOCCOOPEXP"), Cur(l, "BDVL_BC_CONT_ANT_EXC"),
                                   Cur(l, "BDVL_EXC_COOP_GER"), Cur(l, "BDVL_EXC_ESP_COOP"),
                                   Cur(l, "BDVL_BC_CONT")});
    if (wDesde2019)
      for (const TLinha& l : E) {
        if (!Iguais(l, k, {"BDCODMATRIZ", "BDREFERENCIA", "BDALIQ", "BDALIQ_QUANT", "BDCODCSOCIALEXP"})) continue;
        AddLinha(r215, {Txt(l, "BDIND_AJ_BC"), Cur(l, "BDVL_AJ_BC"), Txt(l, "BDCOD_AJ_BC_EXP"),
                                   Txt(l, "BDNUMDOC"), Txt(l, "BDDESCR_AJ_BC"), Data(l, "BDDT_REF_AJU"),
                                   ContaDaLinha(l, wContaContabil), SoNumeros(Txt(l, "BDCNPJ_ESTAB")),
                                   Txt(l, "BDINFO_COMPL")});
        GuardaConta(*this, l, r215.Codigo, wPlanoRef);
      }
    for (const TLinha& m : F) {
      // A use of credit may come from an adjustment of an earlier period: matched without the
      // reference under credit control.
      const bool wDoGrupo =
          wControle ? Iguais(m, k, {"BDCODMATRIZ", "BDALIQ", "BDALIQ_QUANT", "BDCODCSOCIALEXP"})
                    : Iguais(m, k, {"BDCODMATRIZ", "BDREFERENCIA", "BDALIQ", "BDALIQ_QUANT", "BDCODCSOCIALEXP"});
      if (!wDoGrupo) continue;
      AddLinha(r220, {Txt(m, "BDIND_AJ"), Cur(m, "BDVL_AJ"), Txt(m, "BDCODAJUEFDCEXP"),
                                 Txt(m, "BDNUM_DOC"), Txt(m, "DESCR_AJ"), Data(m, "BDDT_REF")});
      for (const TLinha& n : G) {
        if (!Iguais(n, m, {"BDCODEMP", "BDCODMATRIZ", "BDREFERENCIA", "BDCHAVE", "BDORDEM"})) continue;
        AddLinha(r225, {Cur(n, "BDDET_VALOR_AJ"), Txt(n, "BDCODCST"),
                                   Cur(n, "BDDET_BC_CRED"), Cur(n, "BDDET_ALIQ"),
                                   Data(n, "BDDT_OPER_AJ"), Txt(n, "BDDESC_AJ"), ContaDaLinha(n, wContaContabil),
                                   Txt(n, "BDINFO_COMPL")});
        GuardaConta(*this, n, r225.Codigo, wPlanoRef);
      }
    }
    for (const TLinha& l : H)
      if (Iguais(l, k, {"BDCODMATRIZ", "BDREFERENCIA", "BDALIQ", "BDALIQ_QUANT", "BDCODCSOCIALEXP"}))
        AddLinha(r230, {SoNumeros(Txt(l, "BDCNPJ")), Cur(l, "BDVL_VEND"),
                                   Cur(l, "BDVL_NAO_RECEB"), Cur(l, "BDVL_CONT_DIF"),
                                   Cur(l, "BDVL_CRED_DIF"), Txt(l, "BDCODCRE_4_3_6EXP")});
  }
}

// ---- M300, M350 -------------------------------------------------------------------------------------

void TBlocoM::GetSetM300_M700(TTipoReg prTipoReg, bool prRetificadora) {
  const bool wPIS = prTipoReg == trPIS;
  TTextoSQL a("select a.BDCODMATRIZ, a.BDREFERENCIA, a.BDDT_RECEB, a.BDPER_APUR, a.BDCODCSOCIAL,"
              " cs.BDCODCSOCIALEXP, a.BDNAT_CRED_DESC, nd.BDCODNATDEFEXP,"
              " sum(a.BDVL_CRED_DESC_DIFER) BDVL_CRED_DESC_DIFER, sum(a.BDVL_CONT_APUR_DIFER) BDVL_CONT_APUR_DIFER"
              " from OKA_EMP_TBLOCOM300_M700 a"
              " left join OKA_BASE_TTABCSOCIAL_4_3_5 cs on (cs.BDCODCSOCIAL = a.BDCODCSOCIAL)"
              " left join OKA_BASE_TTABNATCREDEF nd on (nd.BDCODNATDEF = a.BDNAT_CRED_DESC) where 1 = 1");
  Condicoes(a, Quadros(prTipoReg).Diferimento, *this, prRetificadora);
  a << " group by a.BDCODMATRIZ, a.BDREFERENCIA, a.BDDT_RECEB, a.BDPER_APUR, a.BDCODCSOCIAL, cs.BDCODCSOCIALEXP,"
       " a.BDNAT_CRED_DESC, nd.BDCODNATDEFEXP order by a.BDCODMATRIZ, a.BDREFERENCIA, a.BDPER_APUR,"
       " cs.BDCODCSOCIALEXP, nd.BDCODNATDEFEXP, a.BDDT_RECEB";
  const arquivo::TRegistro& r300 = wPIS ? registros::cM300 : registros::cM700;
  for (const TLinha& l : Le(a)) {
    const std::string wPer = Txt(l, "BDPER_APUR");  // YYYYMM written MMYYYY
    AddLinha(r300, {Txt(l, "BDCODCSOCIALEXP"), Cur(l, "BDVL_CONT_APUR_DIFER"),
                               Txt(l, "BDCODNATDEFEXP"), Cur(l, "BDVL_CRED_DESC_DIFER"),
                               Cur(l, "BDVL_CONT_APUR_DIFER") - Cur(l, "BDVL_CRED_DESC_DIFER"),
                               wPer.size() == 6 ? wPer.substr(4, 2) + wPer.substr(0, 4) : wPer,
                               Data(l, "BDDT_RECEB")});
  }
  // M350, the PIS on the payroll, up to December 2023: one line per company and reference whose
  // values (the rate apart) add up to more than zero, fields 2 to 6 by field number.
  if (!wPIS || DateToRef(FDataIni) >= 202401) return;
  TTextoSQL f("select a.BDCODEMP, a.BDREFERENCIA, a.BDNUMCAMPO, sum(a.BDVALOR) BDVALOR"
              " from OKA_EMP_TBLOCOMGERREG a where 1 = 1");
  Condicoes(f, 25, *this, prRetificadora);
  f << " group by a.BDCODEMP, a.BDREFERENCIA, a.BDNUMCAMPO order by a.BDCODEMP, a.BDREFERENCIA, a.BDNUMCAMPO";
  const std::vector<TLinha> F = Le(f);
  for (size_t i = 0; i < F.size();) {
    const TLinha& wPrimeira = F[i];
    // The rate is left blank unless told.
    std::vector<arquivo::TValorCampo> wCampos{Currency(), Currency(), Currency(), "", Currency()};
    Currency wTotal;
    for (; i < F.size() && Iguais(F[i], wPrimeira, {"BDCODEMP", "BDREFERENCIA"}); ++i) {
      const int n = Int(F[i], "BDNUMCAMPO");
      if (n < 2 || n > 6) continue;
      const Currency v = Cur(F[i], "BDVALOR");
      if (n == 5) {
        wCampos[3] = arquivo::TValorCampo::SeNaoZero(v);
      } else {
        wCampos[static_cast<size_t>(n - 2)] = v;
        wTotal += v;
      }
    }
    if (wTotal > Currency()) AddLinha(registros::cM350, wCampos);
  }
}

// ---- M400, M410 -------------------------------------------------------------------------------------

void TBlocoM::GetSetM400_M800(TTipoReg prTipoReg, bool prRetificadora) {
  const bool wPIS = prTipoReg == trPIS;
  const int q = Quadros(prTipoReg).Receita;
  const bool wContaContabil = FDaoAgregado && FDaoAgregado->FExportaContaContabil;
  const std::string wPlanoRef = PlanoReferencial(FDaoAgregado);
  TTextoSQL a("select");
  ContaReferencial(a, wPlanoRef);
  a << " a.BDCODMATRIZ, a.BDREFERENCIA, a.BDDESC_COMPL, coalesce(a.BDCODCSTPIS, 0) BDCODCSTPIS,"
              " coalesce(a.BDCODCSTCOF, 0) BDCODCSTCOF, cp.BDCSTPIS, cc.BDCSTCOF, a.BDCODTPLA, a.BDCODPLAPADRAO,"
              " ct.BDCTALON, sum(a.BDVL_TOT_REC) BDVL_TOT_REC from OKA_EMP_TBLOCOM400_M800 a"
              " left join OKA_BASE_TTABCSTPIS cp on (cp.BDCODCSTPIS = a.BDCODCSTPIS)"
              " left join OKA_BASE_TTABCSTCOF cc on (cc.BDCODCSTCOF = a.BDCODCSTCOF)"
              " left join PLANOS_TPLA ct on (ct.BDCODPLAPADRAO = a.BDCODPLAPADRAO and ct.BDCODTPLA = a.BDCODTPLA)"
              " where 1 = 1";
  Condicoes(a, q, *this, prRetificadora);
  a << " group by a.BDCODMATRIZ, a.BDREFERENCIA, a.BDDESC_COMPL, a.BDCODCSTPIS, a.BDCODCSTCOF, cp.BDCSTPIS,"
       " cc.BDCSTCOF, a.BDCODTPLA, a.BDCODPLAPADRAO, ct.BDCTALON order by a.BDCODMATRIZ, a.BDREFERENCIA, ";
  if (wPIS)
    a << "cp.BDCSTPIS";
  else
    a << "cc.BDCSTCOF";
  a << ", a.BDCODTPLA, a.BDDESC_COMPL";
  TTextoSQL b("select");
  ContaReferencial(b, wPlanoRef);
  b << " a.BDCODMATRIZ, a.BDREFERENCIA, a.BDDESC_COMPL, a.BDCODTPLA, a.BDCODPLAPADRAO, ct.BDCTALON,"
              " n.BDNATREC BDCODNATRECEXP, coalesce(p.BDCODCSTPIS, 0) BDCODCSTPIS, coalesce(p.BDCODCSTCOF, 0)"
              " BDCODCSTCOF, p.BDDESC_COMPL BDDESC_COMPL_M400, sum(a.BDVL_REC) BDVL_REC"
              " from OKA_EMP_TBLOCOM410_M810 a join OKA_EMP_TBLOCOM400_M800 p on (p.BDCODPERIODO = a.BDCODPERIODO and"
              " p.BDCODEMP = a.BDCODEMP and p.BDCODMATRIZ = a.BDCODMATRIZ and p.BDCODQUADRO = a.BDCODQUADRO and"
              " p.BDREFERENCIA = a.BDREFERENCIA and p.BDCHAVE = a.BDCHAVE and p.BDRETIFICADORA = a.BDRETIFICADORA)"
              " left join OKA_BASE_TTAB_NATREC n on (n.BDCODNATREC = a.BDCODNATREC)"
              " left join PLANOS_TPLA ct on (ct.BDCODPLAPADRAO = a.BDCODPLAPADRAO and ct.BDCODTPLA = a.BDCODTPLA)"
              " where 1 = 1";
  Condicoes(b, q, *this, prRetificadora);
  b << " group by a.BDCODMATRIZ, a.BDREFERENCIA, a.BDDESC_COMPL, a.BDCODTPLA, a.BDCODPLAPADRAO, ct.BDCTALON,"
       " n.BDNATREC, p.BDCODCSTPIS, p.BDCODCSTCOF, p.BDDESC_COMPL"
       " order by a.BDCODMATRIZ, a.BDREFERENCIA, a.BDCODTPLA, p.BDCODCSTPIS, p.BDCODCSTCOF, a.BDDESC_COMPL, n.BDNATREC";
  const std::vector<TLinha> A = Le(a), B = Le(b);
  const arquivo::TRegistro &r400 = wPIS ? registros::cM400 : registros::cM800,
                          &r410 = wPIS ? registros::cM410 : registros::cM810;
  auto Conta = [&](const TLinha& l) { return ContaDaLinha(l, wContaContabil); };
  for (const TLinha& g : A) {
    AddLinha(r400, {Txt(g, wPIS ? "BDCSTPIS" : "BDCSTCOF"), Cur(g, "BDVL_TOT_REC"), Conta(g),
                               Txt(g, "BDDESC_COMPL")});
    GuardaConta(*this, g, r400.Codigo, wPlanoRef);
    const int wCstPis = Int(g, "BDCODCSTPIS"), wCstCof = Int(g, "BDCODCSTCOF");
    auto MesmaChave = [&](const TLinha& l) {
      return Iguais(l, g, {"BDCODMATRIZ", "BDREFERENCIA"}) && Int(l, "BDCODTPLA") == Int(g, "BDCODTPLA");
    };
    auto MesmoCst = [&](const TLinha& l) {
      if (wCstPis != 0 && wCstCof != 0) return Int(l, "BDCODCSTPIS") == wCstPis && Int(l, "BDCODCSTCOF") == wCstCof;
      if (wCstPis != 0) return Int(l, "BDCODCSTPIS") == wCstPis;
      return Int(l, "BDCODCSTCOF") == wCstCof;
    };
    // The first detail of the group (of its description, when the M400 has one), then the ones that
    // follow it with the same head office, reference, account and CST codes.
    const bool wComDescricao = !Valor(g, "BDDESC_COMPL").IsNull();
    size_t i = 0;
    while (i < B.size() &&
           !(MesmaChave(B[i]) && MesmoCst(B[i]) && (!wComDescricao || Txt(B[i], "BDDESC_COMPL") == Txt(g, "BDDESC_COMPL"))))
      ++i;
    for (; i < B.size() && MesmaChave(B[i]) && Int(B[i], "BDCODCSTPIS") == wCstPis &&
           Int(B[i], "BDCODCSTCOF") == wCstCof;
         ++i) {
      const TLinha& l = B[i];
      std::string wNat = Txt(l, "BDCODNATRECEXP");
      if (!wNat.empty() && wNat.size() < 3 && std::all_of(wNat.begin(), wNat.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        wNat = PadLeft(wNat, 3, '0');
      if (wNat.empty()) AnotaReceitaSemNatureza(Txt(g, wPIS ? "BDCSTPIS" : "BDCSTCOF"), prRetificadora);
      AddLinha(r410, {wNat, Cur(l, "BDVL_REC"), Conta(l), Txt(l, "BDDESC_COMPL")});
      GuardaConta(*this, l, r410.Codigo, wPlanoRef);
    }
  }
}

void TBlocoM::AnotaReceitaSemNatureza(const std::string& prCST, bool prRetificadora) {
  const std::string wMes = FormatDateTime("mm/yyyy", GetDataIniBloco());
  const int wIni = DateToRef(GetDataIniBloco()), wFim = DateToRef(GetDataFimBloco());
  auto Anota = [&](const std::string& prLinha) {
    if (std::find(FReceitasSemNatureza.begin(), FReceitasSemNatureza.end(), prLinha) == FReceitasSemNatureza.end())
      FReceitasSemNatureza.push_back(prLinha);
  };
  // The lines the assessment found without nature (its inconsistency 11, of PIS or COFINS alike):
  // the exit lines' and other documents' products, as "produtos alterar" finds them.
  TTextoSQL w("select distinct a.BDCODEMP, a.BDCODTP, a.BDCHAVE, coalesce(nullif(trim(v.BDCODSAIDA), ''),"
              " v.BDCODPROD) BDPRODUTO, tp.BDDESCRICAO BDTIPO from OKA_INCON_BLOCOM a"
              " left join TTIPOLAN_BLOCOM tp on (tp.BDCODTP = a.BDCODTP)"
              " left join OKA_EMP_TMOVPROSAI p on (a.BDCODTP = 2 and p.BDCODEMP = a.BDCODEMP and p.BDCHAVE ="
              " a.BDCHAVE and p.BDORDEM = a.BDORDEM and p.BDORDEMPRO = a.BDORDEMPRO)"
              " left join OKA_EMP_TMOVDEMAISDOC_F100 d on (a.BDCODTP = 5 and d.BDCODEMP = a.BDCODEMP and d.BDCHAVE ="
              " a.BDCHAVE)"
              " left join TCADPRO_VINC v on (v.BDCODEMP = a.BDCODEMP and v.BDCODPROD = cast(coalesce(p.BDCODPROD,"
              " d.BDCODPROD) as varchar(60)))"
              " where a.BDCODINC = 11 and a.BDCODBLOCOM in ('M410', 'M810') and a.BDREFERENCIA between ");
  w << wIni << " and " << wFim;
  if (!GetFilterEmp().empty()) {
    w << " and ";
    TFiltroEmpresas::Empresas(GetFilterEmp()).Escreve(w, "a");
  }
  w << " and a.BDRETIFICADORA = " << (prRetificadora ? 1 : 0) << " and a.BDREPLACES = ";
  w.Literal(prCST);
  w << " order by 1, 4, 2, 3";
  const std::vector<TLinha> L = Le(w);
  for (const TLinha& l : L) {
    const std::string wEmp = Txt(l, "BDCODEMP"), wProduto = Txt(l, "BDPRODUTO");
    const std::string wInicio = "EFD Contribuições da empresa " + wEmp + ", " + wMes + ": receita sem contribuição (CST " +
                                prCST + ") sem natureza da receita, que os registros M410/M810 exigem";
    if (!wProduto.empty())
      Anota(wInicio + ", no produto " + wProduto + "; informe-a com \"escrita produtos alterar --empresa " + wEmp +
            " --codigo " + wProduto + " --natureza-receita NNN\", apure o mês de novo e exporte; nenhum arquivo gravado.");
    else if (Int(l, "BDCODTP") == 5)
      Anota(wInicio + ", no demais documento de chave " + Txt(l, "BDCHAVE") +
            ", sem produto; informe-a com \"escrita troca-global --empresa " + wEmp +
            " --tipo demais-documentos-recebidos --natureza-receita :NATUREZA\", apure o mês de novo e exporte; nenhum "
            "arquivo gravado.");
    else
      Anota(wInicio + ", num lançamento de " + Txt(l, "BDTIPO") + " (chave " + Txt(l, "BDCHAVE") +
            ") sem produto no cadastro; informe-a no produto ou no lançamento, apure o mês de novo e exporte; nenhum "
            "arquivo gravado.");
  }
  if (L.empty())
    Anota("EFD Contribuições, " + wMes + ": a apuração do bloco M tem receita sem contribuição (CST " + prCST +
          ") sem natureza da receita, que os registros M410/M810 exigem; informe-a nos produtos dos documentos com "
          "\"escrita produtos alterar --natureza-receita NNN\", apure o mês de novo e exporte; nenhum arquivo gravado.");
}

}  // namespace escrita::contribuicoes
