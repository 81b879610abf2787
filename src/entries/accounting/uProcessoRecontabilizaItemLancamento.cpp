// Item re-accounting process: common part, value-exchange fragments and the set-based run of the
// incoming and outgoing entries.

#include "entries/accounting/uProcessoRecontabilizaItemLancamento.h"

#include "entries/accounting/uContabilizacaoTemp.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uProcRecontItem {

// A date of these statements: 'mm/dd/yyyy' (digits and slashes only).
std::string Data(TDateTime prData) { return "'" + FormatDateTime("mm/dd/yyyy", prData) + "'"; }

std::string Kind(const std::string& prTipoLan) {
  const std::string w = UpperCase(prTipoLan);
  if (w != "ENT" && w != "SAI") throw Exception("Tipo de lançamento inválido para a recontabilização: " + prTipoLan + ".");
  return w;
}

// Alias prefix: "A." or nothing for an empty alias.
std::string Prefixo(const std::string& prAlias) {
  if (prAlias.empty()) return {};
  if (!IdentificadorSQLValido(prAlias)) throw Exception("Apelido de tabela inválido: " + prAlias + ".");
  return prAlias + ".";
}

// "not exists" of apportionment rows (accounting and cost-centre) of the item prCodEmp, prChave,
// prOrdem (column expressions).
std::string SemRateioItem(const std::string& prTipo, const std::string& prCodEmp, const std::string& prChave,
                          const std::string& prOrdem) {
  std::string w;
  for (const char* t : {"OKA_EMP_TMOVRAT", "OKA_EMP_TMOVRATCC"})
    w += std::string(w.empty() ? "" : " and ") + "not exists (select 1 from " + t + prTipo + " r where r.BDCODEMP = " +
         prCodEmp + " and r.BDCHAVE = " + prChave + " and r.BDORDEM = " + prOrdem + ")";
  return w;
}

}  // namespace uProcRecontItem

TProcessoRecontabilizaItemLancamento::TProcessoRecontabilizaItemLancamento(TComponent* prOwner)
    : TComponent(prOwner) {
  FEditEmpresaPropria = new TEdit_Codigo_Search_KVT(this);
  FEditEmpresaPropria->SetTipoCodigo(1);
  FEditEmpresa = FEditEmpresaPropria;
  FEditTerceiro = new TEdit_Codigo_Search_KVT(this);
  FEditTerceiro->SetTipoCodigo(42);
  if (auto* d = dynamic_cast<TLancamentoItemPadraoMGR*>(prOwner)) LancamentoItemPadraoDAO = d;
}

TProcessoRecontabilizaItemLancamento::~TProcessoRecontabilizaItemLancamento() = default;

void TProcessoRecontabilizaItemLancamento::SetEditEmpresa(TEdit_Codigo_Search_KVT* prEdit) {
  FEditEmpresa = prEdit ? prEdit : FEditEmpresaPropria;
}

std::string TProcessoRecontabilizaItemLancamento::GetTipoLan() const {
  if (InheritsFrom("TProcessoRecontabilizaItemLancamentoEntrada")) return "ENT";
  if (InheritsFrom("TProcessoRecontabilizaItemLancamentoSaida")) return "SAI";
  return {};
}

void TProcessoRecontabilizaItemLancamento::ReContabiliza(TDAOFactory* prOwner, TDateTime prDataInicial,
                                                         TDateTime prDataFinal, int prPlanoNovo, int prEmpresa,
                                                         TInconsistencias_KVT* prInconsistencia) {
  if (!GetTipoLan().empty()) {
    ReContabilizaDB(prOwner, prDataInicial, prDataFinal, prPlanoNovo, prEmpresa, prInconsistencia);
    return;
  }
  if (!prOwner) throw Exception("Recontabilização de itens sem o gerenciador de itens.");
  if (auto* d = dynamic_cast<TLancamentoItemPadraoMGR*>(prOwner)) {
    LancamentoItemPadraoDAO = d;
    d->pCarregaDaoCadCC(0);
  }
  prOwner->SetControlMemory(true);
}

std::string TProcessoRecontabilizaItemLancamento::GetSQLCondicaoPeriodo(const std::string& prTipoLan,
                                                                        const std::string& prAlias, int prEmpresa,
                                                                        TDateTime prDataInicial,
                                                                        TDateTime prDataFinal) {
  const std::string k = uProcRecontItem::Kind(prTipoLan);
  const std::string p = uProcRecontItem::Prefixo(prAlias);
  const std::string wData = p + (k == "ENT" ? "BDDATAENTRADAENT" : "BDDATAEMISSAO");
  std::string w = "(" + p + "BDCODEMP = " + std::to_string(prEmpresa) + " and " + wData + " >= " +
                  uProcRecontItem::Data(prDataInicial);
  if (prDataFinal.Value > 0) w += " and " + wData + " <= " + uProcRecontItem::Data(prDataFinal);
  w += " and " +
       TVerificaoNotasCanceladas::GetSQLDiferenteCancelada(prAlias.empty() ? std::string("OKA_EMP_TMOV") + k : prAlias) +
       ")";
  return w;
}

std::vector<std::string> TProcessoRecontabilizaItemLancamento::GetScriptListaLancamentos(const std::string& prTipoLan,
                                                                                         int prEmpresa,
                                                                                         TDateTime prDataInicial,
                                                                                         TDateTime prDataFinal) {
  const std::string k = uProcRecontItem::Kind(prTipoLan);
  return {"delete from TMP_OKA_EMP_TMOVTROCA_ONLINE",
          "insert into TMP_OKA_EMP_TMOVTROCA_ONLINE (BDCODEMP, BDCHAVE) select mov.BDCODEMP, mov.BDCHAVE from "
          "OKA_EMP_TMOV" + k + " mov left join OKA_EMP_TMOV" + k + "ITENS it on (it.BDCODEMP = mov.BDCODEMP and "
          "it.BDCHAVE = mov.BDCHAVE) where " + GetSQLCondicaoPeriodo(k, "mov", prEmpresa, prDataInicial, prDataFinal) +
          " and " + uProcRecontItem::SemRateioItem(k, "it.BDCODEMP", "it.BDCHAVE", "it.BDORDEM") +
          " group by mov.BDCODEMP, mov.BDCHAVE"};
}

std::string TProcessoRecontabilizaItemLancamento::GetSQLDeletaVinculos(const std::string& prTipoLan, int prEmpresa,
                                                                      TDateTime prDataInicial, TDateTime prDataFinal) {
  const std::string k = uProcRecontItem::Kind(prTipoLan);
  // The entry must be one the run lists (an item without apportionment, or no item), and the link
  // one of an item without apportionment or of the entry itself (no order): an apportioned item
  // keeps its links, since the run does not post it again.
  return "delete from TOL_OKA_EMP_TMOV" + k + " tol where tol.BDCODEMP = " + std::to_string(prEmpresa) +
         " and exists (select 1 from OKA_EMP_TMOV" + k + " mov left join OKA_EMP_TMOV" + k +
         "ITENS it on (it.BDCODEMP = mov.BDCODEMP and it.BDCHAVE = mov.BDCHAVE) where mov.BDCODEMP = tol.BDCODEMP"
         " and mov.BDCHAVE = tol.BDCHAVE" + k + " and " +
         GetSQLCondicaoPeriodo(k, "mov", prEmpresa, prDataInicial, prDataFinal) + " and " +
         uProcRecontItem::SemRateioItem(k, "it.BDCODEMP", "it.BDCHAVE", "it.BDORDEM") + ") and (tol.BDORDEM is null or (" +
         uProcRecontItem::SemRateioItem(k, "tol.BDCODEMP", "tol.BDCHAVE" + k, "tol.BDORDEM") + "))";
}

void TProcessoRecontabilizaItemLancamento::ReContabilizaDB(TDAOFactory* prOwner, TDateTime prDataInicial,
                                                           TDateTime prDataFinal, int prPlanoNovo, int prEmpresa,
                                                           TInconsistencias_KVT* prInconsistencia) {
  if (!prOwner) throw Exception("Recontabilização de itens sem o gerenciador de itens.");
  if (!prInconsistencia) throw Exception("Recontabilização de itens sem a lista de inconsistências.");
  TContabilizacaoMGR* wContab = prOwner->Criar_Contabilizacao(100);
  if (!wContab) throw Exception("Recontabilização de itens sem o mecanismo de contabilização do gerenciador.");
  const std::string k = GetTipoLan();
  FEditEmpresa->SetValor(prEmpresa);
  FEditEmpresa->ExecutaSearch();
  FSessao = prOwner->GetSessaoHugeFile();

  std::vector<std::string> wScript = GetScriptListaLancamentos(k, prEmpresa, prDataInicial, prDataFinal);
  TContabilizacaoTemp::GetInsertsLancamentosTEMP(wScript, k, this, FSessao, FEditEmpresa);
  const int wErrosAntes = prInconsistencia->CountErros();
  TContabilizacaoTemp::ValidaContasTemp(wScript, k, this, FSessao, FEditEmpresa, prInconsistencia, prPlanoNovo, true);
  if (prInconsistencia->CountErros() > wErrosAntes) return;

  wScript.clear();
  wScript.push_back(GetSQLDeletaVinculos(k, prEmpresa, prDataInicial, prDataFinal));
  TContabilizacaoTemp::ExecutaContabilizacaoTemp(wScript, k, this, FSessao, FEditEmpresa);
  for (const auto& s : wScript) wContab->AddInsert_Adicional(s);
}

std::string TProcessoRecontabilizaItemLancamento::GetJoinFiltroTroca(const std::string& prAlias) {
  const std::string p = uProcRecontItem::Prefixo(prAlias);
  return "join TMP_OKA_EMP_TMOVTROCA_ONLINE troca on (troca.BDCODEMP = " + p + "BDCODEMP and troca.BDCHAVE = " + p +
         "BDCHAVE) ";
}

std::string TProcessoRecontabilizaItemLancamento::MontaSQLImpostoListaTroca(const std::string& prAlias,
                                                                           const std::string& prColuna) {
  if (!IdentificadorSQLValido(prColuna)) throw Exception("Coluna inválida na troca de impostos: " + prColuna + ".");
  const std::string c = uProcRecontItem::Prefixo(prAlias) + prColuna;
  return "case coalesce(t." + prColuna + ", 0) when 0 then " + c + " when 1 then 0 when 2 then 1 else " + c +
         " end as " + prColuna + ",";
}

std::string TProcessoRecontabilizaItemLancamento::MontaSQLCodSCPTroca(const std::string& prAlias) const {
  const std::string c = uProcRecontItem::Prefixo(prAlias) + "BDCODSCP";
  if (CodSCPDeTroca == CodSCPParaTroca) return c + " as BDCODSCP";
  const std::string para = std::to_string(CodSCPParaTroca);
  if (CodSCPDeTroca <= 0) return "case when coalesce(" + c + ", 0) = 0 then " + para + " else " + c + " end as BDCODSCP";
  return "case when " + c + " = " + std::to_string(CodSCPDeTroca) + " then " + para + " else " + c +
         " end as BDCODSCP";
}

std::string TProcessoRecontabilizaItemLancamento::MontaSQLEmpreendimentoTroca(const std::string& prAlias) const {
  const std::string c = uProcRecontItem::Prefixo(prAlias) + "BDCODEMPREENDIMENTO";
  if (CodEmpreendimentoDe == CodEmpreendimentoPara || CodEmpreendimentoPara <= 0) return c + " as BDCODEMPREENDIMENTO,";
  const std::string para = std::to_string(CodEmpreendimentoPara);
  const std::string wCond =
      CodEmpreendimentoDe == 0 ? c + " is null" : c + " = " + std::to_string(CodEmpreendimentoDe);
  return "case when " + wCond + " then " + para + " else " + c + " end as BDCODEMPREENDIMENTO,";
}

}  // namespace escrita
