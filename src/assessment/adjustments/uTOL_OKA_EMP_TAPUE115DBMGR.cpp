#include "assessment/adjustments/uTOL_OKA_EMP_TAPUE115DBMGR.h"

#include <vector>

#include "entries/taxes/uOKA_EMP_TAJUICMSE115.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uTOL_OKA_EMP_TAPUE115DBMGR_ {

const char* const cTituloE115 = "E115 - Informações adicionais:";

// The documents of the company and month that count (situations 2 to 5 do not), by alias.
void CondicaoDocumento(TTextoSQL& w, int prCodEmp, int prReferencia, TTextoSQL::TTrecho prAlias) {
  w << prAlias << ".BDCODEMP = " << prCodEmp << " and " << prAlias << ".BDREFLAN = " << prReferencia
    << " and coalesce(" << prAlias << ".BDCODSITNF, 0) not in (2, 3, 4, 5)";
}

// One part of source B: the ICMS of the C197/D197 rows of one table of the company and month whose
// code reports under an E115 code, by company and E115 code.
void ParteAjustesDocumentos(TTextoSQL& w, int prCodEmp, int prReferencia, TTextoSQL::TTrecho prAjustes,
                            TTextoSQL::TTrecho prDocumentos) {
  w << "select C.BDCODEMP, V.BDORDEM52, sum(C.BDVLRICMS) as BDVALOR from " << prAjustes << " C join "
    << prDocumentos << " M on (M.BDCODEMP = C.BDCODEMP and M.BDCHAVE = C.BDCHAVE) "
    << "join OKA_BASE_TTABCODAJU A on (A.BDCODAJU = C.BDCODAJU) "
    << "join OKA_BASE_TVINCCREDPRESU52 V on (V.BDCOD197 = A.BDCODAJUPAD) where ";
  CondicaoDocumento(w, prCodEmp, prReferencia, "M");
  w << " group by C.BDCODEMP, V.BDORDEM52";
}

}  // namespace uTOL_OKA_EMP_TAPUE115DBMGR_

using namespace uTOL_OKA_EMP_TAPUE115DBMGR_;

TTOL_OKA_EMP_TAPUE115MGR::~TTOL_OKA_EMP_TAPUE115MGR() = default;

TTOL_OKA_EMP_TAPUE115MGR* TTOL_OKA_EMP_TAPUE115MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TTOL_OKA_EMP_TAPUE115MGR>(prOwner,
                                 LigacaoVinculoApuracao("TOL_OKA_EMP_TAPUE115", prCad));
}

TTOL_OKA_EMP_TAPUE115MGR* TTOL_OKA_EMP_TAPUE115MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TTOL_OKA_EMP_TAPUE115MGR>(prOwner,
                                 LigacaoVinculoApuracao("TOL_OKA_EMP_TAPUE115", prCad, true));
}

bool TTOL_OKA_EMP_TAPUE115MGR::Inicializa() {
  TTOL_OKA_EMP_TAPUE115::Inicializa();
  FInconsistencia = nullptr;
  return true;
}

// ---- the generation ---------------------------------------------------------------------------------

bool TTOL_OKA_EMP_TAPUE115MGR::GeraE115(int prCodEmp, int prReferencia) {
  TSQLMGRDoPool wSQL;
  TTextoSQL w("execute procedure SP_SETA_COMPETENCIA(");
  w << prReferencia << ")";
  wSQL->CommandText(w.Texto(), eaExecute);
  TTextoSQL c("select BDREFERENCIA, BDGERARE115 from VW_INT_SPEDICMS_REF where BDCODEMP = ");
  c << prCodEmp;
  wSQL->CommandText(c.Texto(), eaOpen);
  return !wSQL->IsEmpty() && wSQL->FieldByName("BDGERARE115").AsBoolean();
}

void TTOL_OKA_EMP_TAPUE115MGR::AbreFontes(int prCodEmp, int prReferencia, bool prExiste) {
  TTextoSQL w("select F.BDCODEMP, F.BDCODIGOAJUSTE, F.BDORDEM52, F.BDVALOR");
  if (prExiste)
    w << ", case when exists (select 1 from OKA_EMP_TAJUICMSE115 X where X.BDCODEMP = F.BDCODEMP and "
         "X.BDREFERENCIA = "
      << prReferencia << " and X.BDORDEM52 = F.BDORDEM52) then 'TRUE' else 'FALSE' end as BDEXISTE";
  // Source A: exit product lines whose CST fits the benefit kind of their E115 code.
  w << " from (select 1 as BDFONTE, P.BDCODEMP, I.BDCODINFAD52 as BDCODIGOAJUSTE, I.BDORDEM52, "
       "cast(coalesce(sum(case when I.BDCODBENEF = 2 and right(trim(CST.BDCSTICMS), 2) in ('30', '41') then 0 "
       "when P.BDVLRCBENEF > 0 then P.BDVLRCBENEF "
       "else coalesce(P.BDVLRITEM, 0) * coalesce((select first 1 U.BDALIQINT from SP_CONSULTAEMPRESAS(0, "
    << prCodEmp
    << ", 0, 0) E join TUF U on (U.BDCODUF = E.BDCODUF)), 0) / 100 end), 0) as double precision) as BDVALOR "
       "from OKA_EMP_TMOVPROSAI P "
       "join OKA_BASE_TTABCSTICMS CST on (CST.BDCODCSTICMS = P.BDCODCSTICMS) "
       "join OKA_EMP_TMOVSAI S on (S.BDCODEMP = P.BDCODEMP and S.BDCHAVE = P.BDCHAVE) "
       "join OKA_BASE_TTABINFAD52 I on (I.BDORDEM52 = P.BDCBNEF) where ";
  CondicaoDocumento(w, prCodEmp, prReferencia, "S");
  w << " and ((I.BDCODBENEF = 1 and right(trim(CST.BDCSTICMS), 2) in ('20', '70')) "
       "or (I.BDCODBENEF = 2 and right(trim(CST.BDCSTICMS), 2) in ('30', '41')) "
       "or (I.BDCODBENEF = 3 and right(trim(CST.BDCSTICMS), 2) in ('30', '40')) "
       "or (I.BDCODBENEF = 4 and right(trim(CST.BDCSTICMS), 2) = '50') "
       "or (I.BDCODBENEF = 5 and right(trim(CST.BDCSTICMS), 2) = '51')) "
       "group by P.BDCODEMP, I.BDCODINFAD52, I.BDORDEM52 "
       // Source B: adjustments of documents and E111 adjustments whose codes report under an E115 code.
       "union all select 2, B.BDCODEMP, I.BDCODINFAD52, B.BDORDEM52, cast(sum(B.BDVALOR) as double precision) "
       "from (";
  ParteAjustesDocumentos(w, prCodEmp, prReferencia, "OKA_EMP_TC197ENT", "OKA_EMP_TMOVENT");
  w << " union all ";
  ParteAjustesDocumentos(w, prCodEmp, prReferencia, "OKA_EMP_TC197SAI", "OKA_EMP_TMOVSAI");
  w << " union all ";
  ParteAjustesDocumentos(w, prCodEmp, prReferencia, "OKA_EMP_TD197ENT", "OKA_EMP_TMOVENT");
  w << " union all ";
  ParteAjustesDocumentos(w, prCodEmp, prReferencia, "OKA_EMP_TD197SAI", "OKA_EMP_TMOVSAI");
  w << " union all select E.BDCODEMP, V.BDORDEM52, sum(E.BDVLRAJU) from OKA_EMP_TAJUICMSE111 E "
       "join OKA_BASE_TTABAJUICMS A on (A.BDCODAJUICMS = E.BDCODAJUICMS) "
       "join OKA_BASE_TVINCCREDPRESU52 V on (V.BDCODE111 = A.BDCODAJUPAD) where E.BDCODEMP = "
    << prCodEmp << " and E.BDREFERENCIA = " << prReferencia
    << " group by E.BDCODEMP, V.BDORDEM52) B join OKA_BASE_TTABINFAD52 I on (I.BDORDEM52 = B.BDORDEM52) "
       "group by B.BDCODEMP, I.BDCODINFAD52, B.BDORDEM52) F order by F.BDFONTE, F.BDCODIGOAJUSTE, F.BDORDEM52";
  CommandText(w.Texto(), eaOpen);
}

void TTOL_OKA_EMP_TAPUE115MGR::VerificaCodDuplicado(int prCodEmp, const std::string& prReferencia) {
  const int wRef = StrToIntDef(Trim(prReferencia), 0);
  if (!GeraE115(prCodEmp, wRef)) return;
  AbreFontes(prCodEmp, wRef, true);
  if (IsEmpty()) return;
  FSLCodDuplicados = std::make_unique<TStringList>();
  std::vector<int> wChaves;
  for (First(); !Eof(); Next()) {
    if (Trim(FieldByName("BDEXISTE").AsString()) != "TRUE") continue;
    FSLCodDuplicados->Add(FieldByName("BDCODIGOAJUSTE").AsString());
    wChaves.push_back(FieldByName("BDORDEM52").AsInteger());
  }
  if (wChaves.empty()) return;
  TTextoSQL w("select E.BDORDEME115, I.BDCODINFAD52, EMP.BDNOMEMP from OKA_EMP_TAJUICMSE115 E "
              "join OKA_BASE_TTABINFAD52 I on (I.BDORDEM52 = E.BDORDEM52) "
              "left join TEMPRESAS EMP on (EMP.BDCODEMP = E.BDCODEMP) where E.BDCODEMP = ");
  w << prCodEmp << " and E.BDREFERENCIA = " << wRef << " and E.BDORDEM52 in (";
  for (size_t i = 0; i < wChaves.size(); ++i) {
    if (i > 0) w << ", ";
    w << wChaves[i];
  }
  w << ") order by E.BDORDEME115";
  TSQLMGRDoPool wExistentes;
  wExistentes->CommandText(w.Texto(), eaOpen);
  if (FSLCodDuplicados->Count() == 0 || wExistentes->IsEmpty()) return;
  if (!FInconsistencia)
    throw Exception("Lista de inconsistências não informada para a verificação dos códigos do E115.");
  wExistentes->First();
  FInconsistencia->Add_Informativo(cTituloE115,
                                   "Empresa " + IntToStr(prCodEmp) + " - " +
                                       wExistentes->FieldByName("BDNOMEMP").AsString(),
                                   true);
  for (int i = 0; i < FSLCodDuplicados->Count(); ++i) {
    const std::string wCodigo = (*FSLCodDuplicados)[i];
    if (!wExistentes->SearchKey("BDCODINFAD52", {Variant(wCodigo)})) continue;
    FInconsistencia->Add_Informativo("Código " + wCodigo + " já lançado na ordem " +
                                         wExistentes->FieldByName("BDORDEME115").AsString(),
                                     cTituloE115, true);
  }
}

bool TTOL_OKA_EMP_TAPUE115MGR::GeraE115Automatico(int prCodEmp, const std::string& prReferencia, int prCodPeriodo) {
  struct TLiberaLista {
    std::unique_ptr<TStringList>& Lista;
    ~TLiberaLista() { Lista.reset(); }
  } wLibera{FSLCodDuplicados};
  const int wRef = StrToIntDef(Trim(prReferencia), 0);
  if (!GeraE115(prCodEmp, wRef)) return true;
  AbreFontes(prCodEmp, wRef, false);
  if (IsEmpty()) return true;
  std::unique_ptr<TOKA_EMP_TAJUICMSE115MGR> wE115(TOKA_EMP_TAJUICMSE115MGR::CreateMGR(nullptr, false));
  std::vector<std::string> wScript;
  for (First(); !Eof(); Next()) {
    const int wEmp = FieldByName("BDCODEMP").AsInteger();
    const int wOrdem = wE115->GetChave_Servidor(wEmp, 0, 1);
    TTextoSQL i("insert into OKA_EMP_TAJUICMSE115 (BDCODEMP, BDORDEME115, BDREFERENCIA, BDVLRINFADI, BDDESCINFADI, "
                "BDCODTIPO, BDORDEM52) values (");
    i << wEmp << ", " << wOrdem << ", " << wRef << ", " << Currency(FieldByName("BDVALOR").AsFloat())
      << ", '', 137, " << FieldByName("BDORDEM52").AsInteger() << ")";
    wScript.push_back(i.Texto());
    TTextoSQL l("insert into TOL_OKA_EMP_TAPUE115 (BDCODEMP, BDORDEME115, BDCODPERIODO, BDREFERENCIA) values (");
    l << wEmp << ", " << wOrdem << ", " << prCodPeriodo << ", " << wRef << ")";
    wScript.push_back(l.Texto());
  }
  return Executa_ScriptGravacao(wScript);
}

// ---- single rows ---------------------------------------------------------------------------------------

void TTOL_OKA_EMP_TAPUE115MGR::InformaErroE115(int prCodEmp, int prReferencia) {
  if (!FInconsistencia) return;
  FInconsistencia->Add_Informativo("Houve um erro na gravação do ajuste E115. Empresa " + IntToStr(prCodEmp) +
                                       " ,referência" + IntToStr(prReferencia) + ".",
                                   true);
}

bool TTOL_OKA_EMP_TAPUE115MGR::GerarE115LX_CXCII(int prCodEmp, int prReferencia, Currency prValor,
                                                 const std::string& prDescricao, const std::string& prCodigo) {
  Variant wChave;
  {
    TSQLMGRDoPool wSQL;
    TTextoSQL w("select first 1 BDORDEM52 from OKA_BASE_TTABINFAD52 where BDCODINFAD52 = ");
    w.Literal(prCodigo);
    wSQL->CommandText(w.Texto(), eaOpen);
    if (!wSQL->IsEmpty()) wChave = wSQL->FieldByName("BDORDEM52").AsVariant();
  }
  if (wChave.IsNull()) {
    InformaErroE115(prCodEmp, prReferencia);
    return false;
  }
  std::unique_ptr<TOKA_EMP_TAJUICMSE115MGR> wE115(TOKA_EMP_TAJUICMSE115MGR::CreateMGR(nullptr, false));
  const int wOrdem = wE115->GetChave_Servidor(prCodEmp, 0, 1);
  TTextoSQL i("insert into OKA_EMP_TAJUICMSE115 (BDCODEMP, BDORDEME115, BDREFERENCIA, BDVLRINFADI, BDDESCINFADI, "
              "BDCODTIPO, BDORDEM52) values (");
  i << prCodEmp << ", " << wOrdem << ", " << prReferencia << ", " << prValor << ", ";
  i.Literal(prDescricao);
  i << ", 137, " << static_cast<int>(wChave.AsInt64Def()) << ")";
  TTextoSQL l("insert into TOL_OKA_EMP_TAPUE115 (BDCODEMP, BDORDEME115, BDCODPERIODO, BDREFERENCIA) values (");
  l << prCodEmp << ", " << wOrdem << ", 7, " << prReferencia << ")";
  if (Executa_ScriptGravacao({i.Texto(), l.Texto()})) return true;
  InformaErroE115(prCodEmp, prReferencia);
  return false;
}

std::string TTOL_OKA_EMP_TAPUE115MGR::DescricaoAcao(int prCodNat, const std::string& prInfComp) {
  const std::string wPrefixo = Copy(IntToStr(prCodNat), 1, 4) + " ";
  const int wResto = 255 - Length(wPrefixo);
  if (Length(wPrefixo) >= 4) return wPrefixo + Copy(prInfComp, 1, wResto);
  int wNumero = 0;
  if (TryStrToInt(Copy(prInfComp, 1, 4), wNumero)) return IntToStr(wNumero);
  return Copy(prInfComp, 1, wResto);
}

void TTOL_OKA_EMP_TAPUE115MGR::ExecutaInsertsLancamentosE115(TDAOFactory* prItem, TOKA_BASE_TACOESIMPE115MGR* prAcao,
                                                             const std::string& prReferencia,
                                                             const std::string& /*prIgnorado*/, int prCodPeriodo,
                                                             Currency prValor) {
  if (prValor <= Currency()) return;
  if (!prItem || !prAcao) throw Exception("Item ou ação do E115 não informados para a geração do E115.");
  const int wEmp = prItem->FieldByName("BDCODEMP").AsInteger();
  const int wRef = StrToIntDef(Trim(prReferencia), 0);
  std::unique_ptr<TOKA_EMP_TAJUICMSE115MGR> wE115(TOKA_EMP_TAJUICMSE115MGR::CreateMGR(nullptr, false));
  const int wOrdem = wE115->GetChave_Servidor(wEmp, 0, 1);
  TTextoSQL i("update or insert into OKA_EMP_TAJUICMSE115 (BDCODEMP, BDORDEME115, BDREFERENCIA, BDVLRINFADI, "
              "BDDESCINFADI, BDCODTIPO, BDORDEM52) values (");
  i << wEmp << ", " << wOrdem << ", " << wRef << ", " << prValor << ", ";
  i.Literal(DescricaoAcao(prAcao->GetCODNAT(), prAcao->GetINFCOMP()));
  i << ", 137, ";
  const Variant wOrdem52 = prAcao->GetORDEM52();
  if (wOrdem52.IsNull())
    i << "null";
  else
    i << static_cast<int>(wOrdem52.AsInt64Def());
  i << ") matching (BDCODEMP, BDORDEME115)";
  TTextoSQL l("insert into TOL_OKA_EMP_TAPUE115 (BDORDEME115, BDCODEMP, BDCODPERIODO, BDREFERENCIA) values (");
  l << wOrdem << ", " << wEmp << ", " << prCodPeriodo << ", " << wRef << ")";
  if (!Executa_ScriptGravacao({i.Texto(), l.Texto()})) throw EDatabaseError(GetErroGravacao());
}

}  // namespace escrita
