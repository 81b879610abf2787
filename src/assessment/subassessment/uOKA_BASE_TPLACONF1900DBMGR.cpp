/*
 * Builds and queries the shared 1900 adjustment plans, their rows and the extra CST and nature
 * pairs of each row. The creators bind a manager to its table; the row manager also creates a link
 * manager, kept as its aggregate, and the two must stay on the same data module. New codes and row
 * keys come from the server, while the list queries are plain SQL handed to CommandText. Two
 * checks serve data entry before a row is accepted: one refuses an adjustment code, the other
 * reports a repeated pair, and both tell the user themselves, so a caller needs no message of its
 * own.
 */
#include "assessment/subassessment/uOKA_BASE_TPLACONF1900DBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

// ---- plans ----------------------------------------------------------------------------------------

TOKA_BASE_TPLACONF1900MGR* TOKA_BASE_TPLACONF1900MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  // Only the plan manager passes prIntegracao on; the link and row managers below fix that
  // argument to false.
  return CriaMgrTabela<TOKA_BASE_TPLACONF1900MGR>(
      prOwner, LigacaoTabela("OKA_BASE_TPLACONF1900", prCad, prIntegracao, false, "", "tbOKA_BASE_TPLACONF1900"));
}

int TOKA_BASE_TPLACONF1900MGR::GetChaveServidor(int prChave, int prQtdChave) {
  // The client is a short-lived wrapper over the shared connection. The code is issued by the
  // server and not worked out from the rows loaded here.
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_BASE_TPLACONF1900(prChave, prQtdChave);
}

void TOKA_BASE_TPLACONF1900MGR::GetConsulta() {
  CommandText("select BDCODPLANCONF1900, BDTIPOEMP, BDDESCRICAO from OKA_BASE_TPLACONF1900 order by BDCODPLANCONF1900");
}

// ---- links ----------------------------------------------------------------------------------------

TOKA_BASE_TVINCCODPLANO1900MGR* TOKA_BASE_TVINCCODPLANO1900MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TVINCCODPLANO1900MGR>(
      prOwner, LigacaoTabela("OKA_BASE_TVINCCODPLANO1900", prCad, false, false, "", "tbOKA_BASE_TVINCCODPLANO1900"));
}

// Joins two selects: the links of the row, then the pair stored on the row itself. A row without
// links therefore still yields one line, and a row with two links yields three. UNION ALL keeps
// repeats, so a link equal to the row's own pair appears twice. The outer joins keep a line whose
// CST or nature is null, with empty descriptions.
void TOKA_BASE_TVINCCODPLANO1900MGR::getConsultaCST(int prChave, int prPlanConf1900, const std::string&) {
  TTextoSQL w(
      "select cst.BDCSTICMS, cst.BDDESCRICAO as BDDESCSTICMS, v.BDCODNAT, nat.BDNOMENAT "
      "from OKA_BASE_TVINCCODPLANO1900 v "
      "left outer join OKA_BASE_TTABCSTICMS cst on (cst.BDCODCSTICMS = v.BDCODCSTICMS) "
      "left outer join OKA_BASE_TNATOP nat on (nat.BDCODNAT = v.BDCODNAT) "
      "where v.BDCHAVE = ");
  // Both halves need the same key and plan condition and the same column list in the same order; a
  // change to one half has to be made in the other.
  w << prChave << " and v.BDCODPLANCONF1900 = " << prPlanConf1900
    << " union all "
       "select cst.BDCSTICMS, cst.BDDESCRICAO as BDDESCSTICMS, p.BDCODNAT, nat.BDNOMENAT "
       "from OKA_BASE_TPLANOACOESCONF1900 p "
       "left outer join OKA_BASE_TTABCSTICMS cst on (cst.BDCODCSTICMS = p.BDCODCSTICMS) "
       "left outer join OKA_BASE_TNATOP nat on (nat.BDCODNAT = p.BDCODNAT) "
       "where p.BDCHAVE = "
    << prChave << " and p.BDCODPLANCONF1900 = " << prPlanConf1900;
  CommandText(w.Texto());
}

// ---- plan rows ------------------------------------------------------------------------------------

TOKA_BASE_TPLANOACOESCONF1900MGR* TOKA_BASE_TPLANOACOESCONF1900MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_BASE_TPLANOACOESCONF1900MGR>(
      prOwner,
      LigacaoTabela("OKA_BASE_TPLANOACOESCONF1900", prCad, false, false, "", "tbOKA_BASE_TPLANOACOESCONF1900"));
  // The row manager is the owner, so the links manager is freed with it. The pointer is set after
  // creation because Inicializa clears it.
  w->FDAOVincDados = TOKA_BASE_TVINCCODPLANO1900MGR::CreateMgr(w, prCad);
  w->AddAggregateDAO(w->FDAOVincDados);
  // Without this, posting the plan rows would take the links along, although the screen posts
  // those itself.
  w->FDAOVincDados->SetPostAggregate(false);
  return w;
}

bool TOKA_BASE_TPLANOACOESCONF1900MGR::Inicializa() {
  TOKA_BASE_TPLANOACOESCONF1900::Inicializa();
  // Just drops the pointer and frees nothing: a link manager created earlier stays a child
  // component of this one.
  FDAOVincDados = nullptr;
  return true;
}

int TOKA_BASE_TPLANOACOESCONF1900MGR::GetChaveServidor(int prChave, int prCodPlan1900, int prQtdChave) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_BASE_TPLANOACOESCONF1900(prChave, prCodPlan1900, prQtdChave);
}

// The ICMS code wins over the ICMS-ST one, and code, official text and description follow the same
// test. With BDCODAJU 15 and BDCODAJUICMSST 80 the line shows 15 and its ICMS texts; with BDCODAJU
// null it shows 80 and the ICMS-ST texts. Note that BDVLRAJU is the description here, and the
// numeric value kind comes as BDCODVLRAJU. prWhere must use the aliases of this query, such as p
// for the plan row.
void TOKA_BASE_TPLANOACOESCONF1900MGR::GetConsulta(const TTextoSQL& prWhere) {
  TTextoSQL w(
      "select p.BDCODPLANCONF1900, p.BDCHAVE, p.BDTIPOMOV, p.BDMODELO, "
      "(doc.BDDOCFIS || '-' || doc.BDDESCDOCFIS) as BDDESCDOCFIS, p.BDCODCSTICMS, cst.BDCSTICMS, "
      "cst.BDDESCRICAO as BDDESCSTICMS, p.BDCODNAT, nat.BDNOMENAT, p.BDCONSUFINAL, p.BDCODUF, "
      "coalesce(p.BDCODAJU, p.BDCODAJUICMSST) as BDCODAJU, "
      "iif(p.BDCODAJU is not null, aju.BDCODAJUPAD, ajust.BDCODAJUST) as BDCODAJUPAD, "
      "iif(p.BDCODAJU is not null, aju.BDDESCAJU, ajust.BDDESCAJU) as BDDESCAJU, p.BDDESCCOMP, "
      "vlr.BDDESCVALOR as BDVLRAJU, p.BDVLRAJU as BDCODVLRAJU, p.BDQTDFILTRO "
      "from OKA_BASE_TPLANOACOESCONF1900 p "
      "left outer join OKA_BASE_TTABDOCFIS doc on (doc.BDCODDOCFIS = p.BDMODELO) "
      "left outer join OKA_BASE_TTABCSTICMS cst on (cst.BDCODCSTICMS = p.BDCODCSTICMS) "
      "left outer join OKA_BASE_TNATOP nat on (nat.BDCODNAT = p.BDCODNAT) "
      "left outer join OKA_BASE_TTABAJUICMS aju on (aju.BDCODAJUICMS = p.BDCODAJU) "
      "left outer join OKA_BASE_TTABAJUICMSST ajust on (ajust.BDCODAJUICMSST = p.BDCODAJUICMSST) "
      "left outer join OKA_BASE_TTABVLRAJUACOES1900 vlr on (vlr.BDCHAVE = p.BDVLRAJU)");
  // An empty condition leaves out the WHERE altogether, which lists the rows of all plans.
  if (!prWhere.Vazio()) w << " where " << prWhere;
  w << " order by p.BDCHAVE";
  CommandText(w.Texto());
}

bool TOKA_BASE_TPLANOACOESCONF1900MGR::GetCodigoAjusteValido(int prCodigoAjuste, TTypeCodeYK prTipoAjuste,
                                                             int prCodUF) {
  // Any type other than tcTabAjusteICMS is looked up in the ICMS-ST table. For ICMS the third
  // character is tested in the query itself: 'AB020001' is found, 'AB120001' gives no line.
  TTextoSQL w;
  if (prTipoAjuste == tcTabAjusteICMS) {
    w << "select BDCODUF from OKA_BASE_TTABAJUICMS where BDCODAJUICMS = " << prCodigoAjuste
      << " and substring(BDCODAJUPAD from 3 for 1) = '0'";
  } else {
    w << "select BDCODUF from OKA_BASE_TTABAJUICMSST where BDCODAJUICMSST = " << prCodigoAjuste
      << " and BDCODUF = " << prCodUF;
  }
  auto wLinhas = Conexao().ConsultaSQL(w.Texto());
  if (wLinhas.empty()) {
    DlgInfOk("Código de ajuste não é válido, o terceiro dígito deve ser equivalente a 0!");
    return false;
  }
  // This decides for ICMS codes, whose query does not filter by state; the ICMS-ST query has
  // already done so. A code with a null state is refused too, and the null test must come first so
  // that no null is converted.
  if (wLinhas[0][0].IsNull() || wLinhas[0][0].AsInt64() != prCodUF) {
    DlgInfOk("Código de ajuste não é válido para o estado selecionado!");
    return false;
  }
  return true;
}

bool TOKA_BASE_TPLANOACOESCONF1900MGR::GetDaoExistentes(int prTipoMovimento, int prValorAjuste,
                                                        const std::string& prCodPlanConf1900) {
  int wPlano = 0;
  // The plan code arrives as text. Blank or non-numeric text cannot name a plan, so the answer is
  // false, with no query and no message.
  if (!TryStrToInt(Trim(prCodPlanConf1900), wPlano)) return false;
  TTextoSQL w("select count(*) from OKA_BASE_TPLANOACOESCONF1900 where BDCODPLANCONF1900 = ");
  w << wPlano << " and BDTIPOMOV = " << prTipoMovimento << " and BDVLRAJU = " << prValorAjuste;
  // True means that the pair is taken, so the caller should not add the row.
  if (Conexao().ValorSQL(w.Texto()).AsInt64Def() == 0) return false;
  MessageDlgKVT("Já existe uma configuração para esse movimento e valor de ajuste.", mtInformation, {mbOK}, 0);
  return true;
}

}  // namespace escrita
