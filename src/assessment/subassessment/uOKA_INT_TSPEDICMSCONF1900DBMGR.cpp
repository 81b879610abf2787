/*
 * Loads a company's 1900 configuration and answers whether a parameter set and type are already
 * configured, or already have records. Duplicate checks look first in a dictionary built from the
 * loaded rows, then in the table. The dictionary is a snapshot: after SetConfiguracoes loads rows,
 * or after rows change, AtualizaExistentes has to run again before its answers match the data set.
 */
#include "assessment/subassessment/uOKA_INT_TSPEDICMSCONF1900DBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_INT_TSPEDICMSCONF1900DBMGR_ {

// The separator keeps pairs apart that would otherwise run together: (1, 23) gives "1|23" and (12,
// 3) gives "12|3". Keys passed to AtualizaExistentes and GetOrdemExistente must have this exact
// form, without padding.
std::string ChaveConfiguracao(int prCodigo, int prCodSubApu) {
  return std::to_string(prCodigo) + "|" + std::to_string(prCodSubApu);
}

}  // namespace uOKA_INT_TSPEDICMSCONF1900DBMGR_

bool TOKA_INT_TSPEDICMSCONF1900::GetEXP1921CONSOLID() {
  // Case and surrounding blanks are ignored, and any text other than TRUE counts as false.
  // Get1900Existente reads the column by the same rule.
  return SameText(Trim(FieldByName("BDEXP1921CONSOLID").AsString()), "TRUE");
}

void TOKA_INT_TSPEDICMSCONF1900::SetEXP1921CONSOLID(bool prValor) {
  FieldByName("BDEXP1921CONSOLID").SetAsString(prValor ? "TRUE" : "FALSE");
}

TOKA_INT_TSPEDICMSCONF1900MGR* TOKA_INT_TSPEDICMSCONF1900MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_INT_TSPEDICMSCONF1900MGR>(
      prOwner, LigacaoTabela("OKA_INT_TSPEDICMSCONF1900", prCad, false, false, "BDORDEMCONF1900",
                             "tbOKA_INT_TSPEDICMSCONF1900"));
}

TOKA_INT_TSPEDICMSCONF1900MGR* TOKA_INT_TSPEDICMSCONF1900MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela l = LigacaoTabela("OKA_INT_TSPEDICMSCONF1900", prCad, false, false, "", "tbOKA_INT_TSPEDICMSCONF1900");
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_INT_TSPEDICMSCONF1900MGR>(prOwner, l);
}

bool TOKA_INT_TSPEDICMSCONF1900MGR::Inicializa() {
  TOKA_INT_TSPEDICMSCONF1900::Inicializa();
  // With the dictionary empty, Get1900Existente decides by the table until AtualizaExistentes
  // runs.
  FExistentes.clear();
  return true;
}

int TOKA_INT_TSPEDICMSCONF1900MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave, int prCodigo) {
  TYKMetodosClient wCliente(&Conexao());
  // Arguments go on in the order received, unlike the 1926 manager's method of this name.
  return wCliente.GetChave_OKA_INT_TSPEDICMSCONF1900(prCodEmp, prChave, prQtdChave, prCodigo);
}

void TOKA_INT_TSPEDICMSCONF1900MGR::SetConfiguracoes(int prCodEmp) {
  TTextoSQL w(
      "select c.* from OKA_INT_TSPEDICMSCONF1900 c "
      "join VW_INT_SPEDICMS_REF r on (r.BDCODEMP = c.BDCODEMP and r.BDCODIGO = c.BDCODIGO) "
      "where c.BDCODEMP = ");
  // This order also decides AtualizaExistentes: among rows with the same key, the lowest
  // BDORDEMCONF1900 comes first and is the one kept.
  w << prCodEmp << " order by c.BDCODIGO, c.BDORDEMCONF1900";
  CommandText(w.Texto());
}

void TOKA_INT_TSPEDICMSCONF1900MGR::AtualizaExistentes(const std::string& prIgnore) {
  FExistentes.clear();
  // Has to stand before First(), as it remembers the current row and returns to it when the method
  // ends.
  TGuardaPosicao wPosicao(*this);
  for (First(); !Eof(); Next()) {
    const std::string wChave = uOKA_INT_TSPEDICMSCONF1900DBMGR_::ChaveConfiguracao(GetCODIGO(), GetCODSUBAPU());
    if (!prIgnore.empty() && prIgnore == wChave) continue;
    // emplace does not overwrite, so a later row with the same key leaves the first order in
    // place.
    FExistentes.emplace(wChave, GetORDEMCONF1900());
  }
}

int TOKA_INT_TSPEDICMSCONF1900MGR::GetOrdemExistente(const std::string& prChave) const {
  auto i = FExistentes.find(prChave);
  return i == FExistentes.end() ? -1 : i->second;
}

// With the key in the dictionary: a duplicate exactly when its order is not the current row's.
// Otherwise by the table: when prDAO is not being edited (state other than 0), a duplicate exactly
// when a row of the company, parameter set and type exists; while it is edited, no duplicate when
// the stored flag of consolidated export equals prExp1921Consolid, else a duplicate exactly when
// no such row exists.
bool TOKA_INT_TSPEDICMSCONF1900MGR::Get1900Existente(int prCodEmp, int prCodigo, int prCodSubApu,
                                                     bool prExp1921Consolid, TOKA_INT_TSPEDICMSCONF1900MGR* prDAO) {
  const std::string wChave = uOKA_INT_TSPEDICMSCONF1900DBMGR_::ChaveConfiguracao(prCodigo, prCodSubApu);
  // Compares with the current row of this manager, not of prDAO. If the key holds order 7,
  // standing on row 7 is no duplicate, while standing on row 9 is one.
  if (auto i = FExistentes.find(wChave); i != FExistentes.end()) return i->second != GetORDEMCONF1900();
  TTextoSQL w("select first 1 BDEXP1921CONSOLID from OKA_INT_TSPEDICMSCONF1900 where BDCODEMP = ");
  w << prCodEmp << " and BDCODIGO = " << prCodigo << " and BDCODSUBAPU = " << prCodSubApu;
  auto wLinhas = Conexao().ConsultaSQL(w.Texto());
  const bool wExiste = !wLinhas.empty();
  // prDAO serves only to tell the state; when it is null, this manager's own state is used.
  const int wEstado = prDAO ? static_cast<int>(prDAO->GetState()) : static_cast<int>(GetState());
  if (wEstado != 0) return wExiste;
  // A missing row counts as false, the same as a stored FALSE.
  const bool wGravado = wExiste && SameText(Trim(wLinhas[0][0].AsString()), "TRUE");
  if (wGravado == prExp1921Consolid) return false;
  return !wExiste;
}

bool TOKA_INT_TSPEDICMSCONF1900MGR::ExisteRegistrosBloco1900(TComponent*, int prCodEmp, int prCodSubApu) {
  // RDB$DATABASE is Firebird's one-row system table, so the query returns exactly one row holding
  // 1 or 0. Each exists can stop at its first match, which avoids counting the records.
  TTextoSQL w("select iif(exists(select first 1 a.BDCODEMP from OKA_EMP_TMOVAJU1921 a where a.BDCODEMP = ");
  w << prCodEmp << " and a.BDCODSUBAPU = " << prCodSubApu
    << ") or exists(select first 1 o.BDCODEMP from OKA_EMP_TMOVAJU1926 o where o.BDCODEMP = " << prCodEmp
    << " and o.BDCODSUBAPU = " << prCodSubApu << "), 1, 0) from RDB$DATABASE";
  // Being static, the method has no data set to take a connection from and uses the shared one.
  return dmKVTConnection()->GetConexao()->ValorSQL(w.Texto()).AsInt64Def() > 0;
}

void TOKA_INT_TSPEDICMSCONF1900MGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrCadConfgSubApuICMS1900", prSender, {TObjetoTela(this)});
}

}  // namespace escrita
