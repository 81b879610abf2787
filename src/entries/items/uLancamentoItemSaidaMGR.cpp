// The exit item manager: consultation of an exit's items, the check of each item, the server's
// item order, the staged-row update of an import and the small hooks of the outgoing side.

#include <memory>

#include "entries/items/uLancamentoItemSaidaDB.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"

namespace escrita {

// Holds the column list together with the from clause and its joins, but neither "select" nor
// "where": both GetConsultaItensSaida overloads add those, and their conditions must use the alias
// MOV. The outer joins keep an item that has no observation, retained-tax row or partnership, and
// the item's own observation text wins over the catalogued one.
std::string TLancamentoItemSaidaMGR::GetSqlSaidaItensCampos() {
  return "MOV.BDCODEMP, MOV.BDCHAVE, MOV.BDORDEM, MOV.BDCODNAT, MOV.BDVLRCONTAB, MOV.BDREDBCICMS, MOV.BDBASEICMS, "
         "MOV.BDALIQICMS, MOV.BDVLRICMS, MOV.BDISENTASICMS, MOV.BDOUTRASICMS, MOV.BDICMSFRETESAI, MOV.BDBASEIPI, "
         "MOV.BDVLRIPI, MOV.BDISENTASIPI, MOV.BDOUTRASIPI, MOV.BDBASEST, MOV.BDALIQST, MOV.BDVLRST, MOV.bdoutrosimp, "
         "MOV.BDCODOBS, Coalesce(MOV.BDOBSERVACAO, OBS.BDNOMEOBS) bdnomeobs, RETSP.bdimpsubstituto, "
         "RETSP.bdimpsubstituido, MOV.bdvlrpis bdvlrpislr, MOV.bdvlrcofins bdvlrcofinslr, mov.BDDESCONTO, "
         "MOV.BDFCPRETIDO, CAST(NULL AS INTEGER) BDTIPOTRANSF, MOV.BDVLRFCP, SCP.BDCODSCP, SCP.BDDESCSCP, "
         "MOV.BDBICMSCONC, MOV.BDALIQICMSCONC, MOV.BDVLRICMSCONC, MOV.BDCBS_BASE, MOV.BDCBS_ALIQ, MOV.BDCBS_VALOR, "
         "BDCBS_NAOTRIBU, MOV.BDIBS_BASE, MOV.BDIBS_ALIQ_MUN, MOV.BDIBS_ALIQ_UF, MOV.BDIBS_VALOR, BDIBS_NAOTRIBU, "
         "MOV.BDIS_BASE, MOV.BDIS_ALIQ, MOV.BDIS_VALOR"
         " from OKA_EMP_TMOVSAIITENS MOV"
         " left outer join OKA_BASE_TOBSERVACAO OBS ON ((MOV.bdcodemp = OBS.bdcodemp or (obs.bdcodemp is null)) AND "
         "MOV.bdcodobs = OBS.bdcodobs )"
         " left outer join OKA_EMP_TMOVSAIIMPRETSP RETSP on (MOV.bdcodemp = RETSP.bdcodemp and MOV.bdchave = "
         "retSP.bdchave and MOV.bdordem = retSP.bdordem)"
         " LEFT OUTER JOIN TEMPRESAS_SCP SCP ON (MOV.BDCODEMP = SCP.BDCODEMP AND MOV.BDCODSCP = SCP.BDCODSCP and "
         "MOV.BDREFSOC = SCP.BDREFEMP)";
}

// Rows come back in no guaranteed order, since only the other overload sorts by BDORDEM.
void TLancamentoItemSaidaMGR::GetConsultaItensSaida(int prEmpresa, int prChave) {
  TTextoSQL w(" where MOV.BDCODEMP = ");
  w << prEmpresa << " and MOV.BDCHAVE = " << prChave;
  CommandText(" select " + GetSqlSaidaItensCampos() + w.Texto());
}

// The condition comes without its "where"; an empty one selects the items of every company and
// exit.
void TLancamentoItemSaidaMGR::GetConsultaItensSaida(const TTextoSQL& prCondicao) {
  CommandText(" select " + GetSqlSaidaItensCampos() + (prCondicao.Vazio() ? "" : " where " + prCondicao.Texto()) +
              " order by MOV.BDORDEM");
}

int TLancamentoItemSaidaMGR::GetOrdemItemLancamentoSaida(int prEmpresa, int prChave, int prOrdem) {
  TYKMetodosClient wCliente;
  return wCliente.GetOrdemItem(1, prEmpresa, prChave, prOrdem);
}

// Only builds the statement, and the caller has to run it. It removes the links of the whole exit,
// not of a single item.
std::vector<std::string> TLancamentoItemSaidaMGR::GetSQLDeletaTolOnline(int prEmpresa, int prChave) {
  return {"delete from TOL_OKA_EMP_TMOVSAI where bdcodemp = " + std::to_string(prEmpresa) +
          " and bdchavesai = " + std::to_string(prChave) + ";"};
}

void TLancamentoItemSaidaMGR::SetUpdateRegHugeFileForTpIntegracao(const std::string& prCampo, const Variant& prValor,
                                                                  TTipoLigacaoHugeFile prTipo) {
  TLancamentoItemSaida::SetUpdateRegHugeFileForTpIntegracao(prCampo, prValor, prTipo);
  // Other link kinds end with the inherited step.
  if (prTipo != ltAutoInc) return;
  std::string wDigitos;
  // Keeps digits only, so "1.234" becomes 1234 and a sign is dropped; null counts as empty text.
  for (char c : prValor.IsNull() ? std::string() : prValor.AsString())
    if (c >= '0' && c <= '9') wDigitos += c;
  // Without a digit the staged row stays as it is, and std::stoll, which throws on empty text, is
  // not reached.
  if (wDigitos.empty()) return;
  TTextoSQL w("UPDATE ");
  w.Identificador(GetTableName()) << " SET ";
  w.Identificador(prCampo) << " = ";
  w.Inteiro(std::stoll(wDigitos));
  // The keys are read from the current row, so the manager must stand on the item being updated.
  // The session keeps the same item staged by another import untouched.
  w << " WHERE BDCODEMP = " << GetCODEMP() << " AND BDCHAVE = " << GetCHAVE() << " AND BDORDEM = " << GetORDEM()
    << " AND BDSESSAO = " << GetSessaoImp();
  Conexao().ExecSQL(w.Texto());
}

void TLancamentoItemSaidaMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TLancamentoItemSaida::GetInconsistenciaRegistroDAO(prLista);
  // An exit linked to the service entry made from the same document is checked there.
  VerificaSimplesNacional(prLista, "TBOKA_EMP_TMOVSAISN", tlSaida, !IsLancamentoServicoIntegrado());
  // Leaves before the exit is remembered, so the next item that gets past this point still counts
  // as its first.
  if (GetLancOnLineInconsistente()) return;
  // Items 1, 2 and 3 of exit 10 followed by item 1 of exit 11 give true, false, false, true. Only
  // the last exit is remembered, so the items of one exit must arrive together.
  if (GetCODEMP() == FEmpAtuDesconto_Ret && GetCHAVE() == FChaveAtuDesconto_Ret) {
    FContabilizaDesconto_Ret = false;
  } else {
    FEmpAtuDesconto_Ret = GetCODEMP();
    FChaveAtuDesconto_Ret = GetCHAVE();
    FContabilizaDesconto_Ret = true;
    // Reset only when the exit changes, so the mark lasts through all its items.
    FContabilizouDifal = false;
  }
  ValidaLancamentosOnline(FContabilizaDesconto_Ret);
}

bool TLancamentoItemSaidaMGR::OnLine() {
  // Set ahead of the inherited pass, so that its steps find the current participant's document.
  FCPFParticipante = DocumentoPessoaFisica(DocumentoParticipante());
  return TLancamentoItemSaida::OnLine();
}

bool TLancamentoItemSaidaMGR::ShowSTTransporte() {
  TDAOFactory* H = GetParent();
  if (!H || H->GetState() == sdBrowserDAO) return false;
  // The form receives this manager itself, not a copy. True means only that the form was called,
  // whatever the user did in it.
  TPackagesUtil::CarregaFormParamsObj("TfrLancSTtransporte", this, {TObjetoTela(this)});
  return true;
}

}  // namespace escrita
