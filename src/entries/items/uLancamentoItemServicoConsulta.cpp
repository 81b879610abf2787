// Service item lines: the consultation query with its registries, the import structure, the next
// item order, the link of an issued entry to an invoice of the financial product, whether the
// payroll notes may change and whether an item posts anew.

#include <cctype>
#include <memory>
#include <string>

#include "entries/installments/uOKA_EMP_TMOVDEDPADRAO.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

namespace uLancamentoItemServicoConsulta_ {

// Characters that can continue an SQL name. QualificaEmpresa uses it on both sides of a match, so
// BDCODEMPNAB or X_BDCODEMP is not taken for BDCODEMP. The cast is needed because isalnum is
// undefined for negative char values, which accented letters can give.
bool LetraNomeSQL(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

// The condition with every BDCODEMP that is not already qualified by an alias (and is a whole
// name, outside quoted literals) qualified as itemser.BDCODEMP.
std::string QualificaEmpresa(const std::string& prCondicao) {
  // Must stay in upper case: only the characters of the condition are upper-cased in the
  // comparison, not this name.
  static const std::string cNome = "BDCODEMP";
  std::string w;
  bool wLiteral = false;
  for (size_t i = 0; i < prCondicao.size();) {
    const char c = prCondicao[i];
    // A doubled quote inside a literal flips the state twice and so leaves it unchanged after the
    // pair. The quote itself is still copied below.
    if (c == '\'') wLiteral = !wLiteral;
    if (!wLiteral && i + cNome.size() <= prCondicao.size()) {
      bool wIgual = true;
      for (size_t k = 0; k < cNome.size() && wIgual; ++k)
        wIgual = std::toupper(static_cast<unsigned char>(prCondicao[i + k])) == cNome[k];
      // A dot just before the name means an alias is already there. The test for position 0 comes
      // first so that the character before the start is never read.
      const bool wInicio = i == 0 || (!LetraNomeSQL(prCondicao[i - 1]) && prCondicao[i - 1] != '.');
      const bool wFim = i + cNome.size() == prCondicao.size() || !LetraNomeSQL(prCondicao[i + cNome.size()]);
      if (wIgual && wInicio && wFim) {
        // For example, "bdcodemp = 1 and x.BDCODEMP = 2" becomes "itemser.BDCODEMP = 1 and
        // x.BDCODEMP = 2". Only the first is replaced, and it takes the spelling written here.
        w += "itemser.BDCODEMP";
        // Jumps over the whole name in the source; the text just added to the result is not
        // scanned again.
        i += cNome.size();
        continue;
      }
    }
    w += c;
    ++i;
  }
  return w;
}

}  // namespace uLancamentoItemServicoConsulta_

using namespace uLancamentoItemServicoConsulta_;

// Despite the name, the text holds the column list and also the FROM with its joins, so callers
// put "select" before it and WHERE or ORDER BY after it. The joins are outer ones, which keeps an
// item whose activity, observation or SCP is not found. Both OBS and SCP also have a BDCODEMP, so
// a condition on that column needs the itemser alias.
std::string TLancamentoItemServicoMGR::GetSqlServicoItensCampos() {
  return "itemser.BDCODEMP, itemser.BDCHAVE, itemser.BDORDEM, itemser.BDCODNAT, itemser.BDVLRCONTAB, "
         "itemser.BDALIQREDBCISSSER, itemser.BDBCISSSER, itemser.BDALIQREDISSSER, itemser.BDVLRISSSER, "
         "itemser.BDISENTASISSSER, itemser.BDOUTRASISSSER, itemser.BDBCIRSER, itemser.BDALIQIRSER, "
         "itemser.BDVLRIRSER, itemser.BDACREDEDUIRSER, itemser.BDCODOBS, atv.bdcodmunatvm, atv.BDCODATVM, "
         "itemser.bdvlrpis bdvlrpislr, itemser.bdvlrcofins bdvlrcofinslr, itemser.bdCODREC, "
         "Coalesce(itemser.BDOBSERVACAO, OBS.BDNOMEOBS) bdnomeobs, natopser.BDCODNATOPSER, itemser.BDDESCONTO, "
         "CAST(NULL AS INTEGER) BDTIPOTRANSF, NULL BDCHECK, BDVLRCONTAB BDVLRATRANSF, BDVLRCONTAB BDVLRORIGINAL, "
         "SCP.BDCODSCP, SCP.BDDESCSCP, NATREND.bdcodnatrenddesc BDNATRENDIR, TipoIRRF.bdtitulo BDtituloIRRF, "
         "itemser.BDVLROUTRASRET, NBS.BDCLASSIFICACAO BDDESCNBS, itemser.BDIBS_BASE, itemser.BDIBS_ALIQ_MUN, "
         "itemser.BDIBS_ALIQ_UF, itemser.BDIBS_VALOR, itemser.BDIBS_NAOTRIBU, itemser.BDCBS_BASE, "
         "itemser.BDCBS_ALIQ, itemser.BDCBS_VALOR, itemser.BDCBS_NAOTRIBU"
         " from OKA_EMP_TMOVSERITENS itemser"
         " left outer join TATVMUNICIPAL atv on (itemser.bdcodatvm = atv.bdcodatvm)"
         " left outer join OKA_BASE_TOBSERVACAO OBS on (itemser.bdcodobs = obs.bdcodobs and itemser.bdcodemp = "
         "obs.bdcodemp)"
         " left outer join OKA_BASE_TNATOPSER natopser on (natopser.BDORDEMNATOPSER = itemser.BDORDEMNATOPSER)"
         " left outer join oka_base_tnatrend NATREND ON (NATREND.bdcodnatrend = ITEMSER.bdnatrendir)"
         " left outer join OKA_REINF_TIPO_EVT TipoIRRF on (tipoIRRF.bdcodtipo = NATREND.bdcodtipo)"
         " left outer join OKA_BASE_TNBS NBS on NBS.BDCOD_NBS = itemser.BDCODNBS"
         " LEFT OUTER JOIN TEMPRESAS_SCP SCP ON (itemser.BDCODEMP = SCP.BDCODEMP AND itemser.BDCODSCP = "
         "SCP.BDCODSCP and itemser.BDREFSOC = SCP.BDREFEMP)";
}

void TLancamentoItemServicoMGR::GetConsultaItensServico(int prEmpresa, int prChave) {
  // The leading blank matters: this text is glued directly to the end of the last join.
  TTextoSQL w(" where itemser.BDCODEMP = ");
  w << prEmpresa << " And itemser.BDCHAVE = " << prChave << " order by itemser.BDORDEM";
  CommandText("select " + GetSqlServicoItensCampos() + w.Texto());
}

// An empty condition gives no WHERE at all, so items of every company and entry are selected. The
// order is by BDORDEM alone, which mixes the items of different entries when the condition covers
// more than one.
void TLancamentoItemServicoMGR::GetConsultaItensServico(const TTextoSQL& prCondicao) {
  CommandText(" select " + GetSqlServicoItensCampos() +
              (prCondicao.Vazio() ? std::string() : " where " + QualificaEmpresa(prCondicao.Texto())) +
              " order by itemser.BDORDEM");
}

std::string TLancamentoItemServicoMGR::GetSQLImportacao() {
  // "first 0" yields the columns without any row. The casts give each added column a definite type
  // and size, which a bare null would not.
  return "select first 0 i.*, cast(null as integer) as bdALTCODOBS, cast(null as varchar(100)) as bdNOMEOBS, "
         "cast(null as varchar(15)) as bdCODMUNATVM, cast(null as numeric(18,4)) as bdPISLR, "
         "cast(null as numeric(18,4)) as bdCOFINSLR, cast(null as integer) as bdCODNATORIGINAL "
         "from OKA_EMP_TMOVSERITENS i";
}

int TLancamentoItemServicoMGR::GetOrdemItemLancamentoServico(int prEmpresa, int prChave, int prOrdem) {
  TYKMetodosClient wCliente;
  return wCliente.GetOrdemItem(2, prEmpresa, prChave, prOrdem);
}

// Answers by looking for a link row with the company and key of the entry; the invoice itself is
// not read.
bool TLancamentoItemServicoMGR::GetVinculoLancamentoFatura() {
  // The entry is the header, the item's parent; an item without one answers for its own row.
  TDAOFactory* wCab = GetParent();
  if (!wCab || wCab->IsEmpty()) wCab = this;
  // Neither a header nor an item row is available, so there is no key to search with.
  if (wCab->IsEmpty()) return false;
  // The kind in the row takes precedence; FTipoLanc decides only when the row has no such column.
  // Anything but 0 ends here, before the database is queried.
  if (TField* f = wCab->FindField("BDTIPLAN")) {
    if (f->AsInteger() != 0) return false;
  } else if (FTipoLanc != 0) {
    return false;
  }
  TTextoSQL w("select BDCODEMP, BDCHAVEYK from TOL_DRUV_ESC_TFATMOVSER where BDCODEMP = ");
  w << wCab->FieldByName("BDCODEMP").AsInteger() << " and BDCHAVEYK = " << wCab->FieldByName("BDCHAVE").AsInteger();
  // Created without an owner, so the unique_ptr alone releases it on return.
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->SetConexao(&Conexao());
  q->CommandText(w.Texto());
  // One row is enough; its contents are not used.
  return !q->Eof();
}

}  // namespace escrita

namespace escrita {

bool TLancamentoItemServicoMGR::GetPodeAlterarLancamento() {
  // The deductions are an aggregate of the header, not of the item, and are looked up there by
  // class name. Without a header, or with an object of another type, the pointer stays null.
  TDAOFactory* wCab = GetParent();
  auto* wDeducao = wCab ? dynamic_cast<TOKA_EMP_TMOVDEDPADRAOMGR*>(wCab->GetDaoAgregado("TOKA_EMP_TMOVSERDEDMGR"))
                        : nullptr;
  // The manager's own kind is the starting value, replaced when the header has a row with
  // BDTIPLAN.
  int wTipo = FTipoLanc;
  if (wCab && !wCab->IsEmpty())
    if (TField* f = wCab->FindField("BDTIPLAN")) wTipo = f->AsInteger();
  // Without the deductions nothing stops the change.
  if (wTipo == 0) return !wDeducao || wDeducao->GetPodeAlterarHDWF_EMP_TNOTASFISCAIS();
  if (wTipo == 1) return !wDeducao || wDeducao->GetPodeAlterarHDWF_EMP_TNFCONT();
  // Kinds other than 0 and 1 are refused even when there are no deductions.
  return false;
}

bool TLancamentoItemServicoMGR::GetNovaCFOP() {
  // A yes from the base settles it; the activity can only add a reason to post anew, never
  // withdraw one.
  if (TLancamentoItemServico::GetNovaCFOP()) return true;
  TDAOFactory* d = GetDaoNotasOnline();
  // Without a row to compare with, or without the column, the activity counts as unchanged. With 5
  // in the row and 7 in this item, the result is true.
  TField* f = d && !d->IsEmpty() ? d->FindField("BDCODATVM") : nullptr;
  return f && f->AsInteger() != GetCODATVM();
}

}  // namespace escrita
