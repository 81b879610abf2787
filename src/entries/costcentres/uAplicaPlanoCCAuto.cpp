/*
 * Hands one item of an import, or the staged rows of a session, to the automatic cost-centre
 * plans, and reads the filter rows that belong to a plan. The in-memory route turns the item into
 * a fiscal row with GetNotaPlanoCC and passes it to a plan manager, which writes through the
 * import record. The database route sends the keys to a stored procedure and collects the text
 * lines it returns. The filter manager runs its queries on the connection given at construction
 * and shares it with the action manager it creates.
 */
#include "entries/costcentres/uAplicaPlanoCCAuto.h"

#include "entries/costcentres/uOKA_BASE_TPLANOFILTROSCCAUTO.h"

#include <memory>

#include "entries/accounting/uOKA_BASE_TPLANOACOESCCAUTO.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TDadosNotaPlanoTrocaCC GetNotaPlanoCC(const TDadosItemPlanoCC& i, const std::string& prMov) {
  TDadosNotaPlanoTrocaCC n;
  // Every movement other than "E" takes its reference from the emission date, services received
  // included.
  n.Referencia = DateToRef(prMov == "E" ? i.DataEntrada : i.DataEmissao);
  n.Terceiro = i.Terceiro;
  n.CNPJTerceiro = i.CNPJ;
  n.CondPgto = i.CondPgto;
  n.Empresa = i.Empresa;
  n.EditEmpresa = std::to_string(i.Empresa);
  n.Chave = i.Chave;
  n.Ordem = i.Ordem;
  n.Natureza = i.CFOP;
  n.ValorContabil = i.VlrContabil;
  n.Sessao = i.Sessao;
  if (prMov == "E")
    n.Movimento = tmEntradas;
  else if (prMov == "S")
    n.Movimento = tmSaidas;
  else if (prMov == "R") {
    // City and service activity are copied for services only; for other movements the row keeps
    // its defaults even when the item carries them.
    n.CodCid = i.CodCid;
    n.CodATVM = i.CodATVM;
    n.Movimento = i.TipLan != 0 ? tmServicoRecebidos : tmServicoEmitidos;
  }
  return n;
}

bool AplicaPlanoCCAuto(const TItemLancamentoPlanoCC& prItem, const std::string& prMov, bool prExcluirMesmoSemAplicar,
                       TOKA_BASE_TPLANOACOESCCAUTOMGR* prPlano, TImportacaoMovCCPadrao* prMovCC) {
  if (!prMovCC) return false;
  // Declared outside the if because prPlano points to this manager until the call below returns. A
  // manager given by the caller is not owned here.
  std::unique_ptr<TOKA_BASE_TPLANOACOESCCAUTOMGR> wProprio;
  if (!prPlano) {
    wProprio.reset(TOKA_BASE_TPLANOACOESCCAUTOMGR::CreateMgr(nullptr));
    prPlano = wProprio.get();
  }
  return prPlano->AplicaPlanoCCImportacoes(GetNotaPlanoCC(prItem.GetDadosItemPlanoCC(), prMov), prMovCC,
                                           prExcluirMesmoSemAplicar, true);
}

std::vector<std::string> AplicaPlanoCCAutoPeloBanco(TConexaoBanco& prConexao, const std::string& prMov, int prCodEmp,
                                                    int prRef, int prSessao, int prChave, int prOrdem,
                                                    bool prExcluirMesmoSemAplicar, TOKA_BASE_TPLANOACOESCCAUTOMGR* prLog) {
  // Only the movement is text and goes through Literal; the other arguments are integers written
  // straight into the command, the fourth fixed at 0.
  TTextoSQL w("SELECT BDLINHA FROM SP_APLICA_PLANO_CC_AUTO(");
  w.Literal(prMov);
  w << ", " << prCodEmp << ", " << prRef << ", 0, " << prSessao << ", " << prChave << ", " << prOrdem << ", "
    << (prExcluirMesmoSemAplicar ? 1 : 0) << ")";
  std::vector<std::string> wLinhas;
  // The query runs with or without a log, since running it is what applies the plan; one text
  // column is read from each row.
  for (const auto& r : prConexao.ConsultaSQL(w.Texto())) wLinhas.push_back(r[0].AsStringDef());
  if (prLog)
    for (const auto& l : wLinhas) prLog->AddLinhaLog(l);
  return wLinhas;
}

std::vector<std::string> AplicaPlanoCCAutoPeloBanco(TConexaoBanco& prConexao, const TItemLancamentoPlanoCC& prItem,
                                                    bool prExcluirMesmoSemAplicar, TOKA_BASE_TPLANOACOESCCAUTOMGR* prLog) {
  const TDadosItemPlanoCC i = prItem.GetDadosItemPlanoCC();
  // The item is treated as an exit whatever its real movement: the text is fixed and the reference
  // comes from the emission date.
  return AplicaPlanoCCAutoPeloBanco(prConexao, "SAI", i.Empresa, DateToRef(i.DataEmissao), i.Sessao, i.Chave, i.Ordem,
                                    prExcluirMesmoSemAplicar, prLog);
}

}  // namespace escrita

// ---- filter keys of the plans (uOKA_BASE_TPLANOFILTROSCCAUTO.h)

namespace escrita {

namespace uOKA_BASE_TPLANOFILTROSCCAUTO {
// Turns a result into rows of text, in the order of the SELECT. Fields are read by index up to
// prColunas, so it must not exceed the number of columns selected; a query without rows gives an
// empty list.
std::vector<std::vector<std::string>> Linhas(TConexaoBanco& prConexao, const TTextoSQL& prSQL, size_t prColunas) {
  std::vector<std::vector<std::string>> r;
  for (const auto& l : prConexao.ConsultaSQL(prSQL.Texto())) {
    r.emplace_back();
    for (size_t i = 0; i < prColunas; ++i) r.back().push_back(l[i].AsStringDef());
  }
  return r;
}
}  // namespace uOKA_BASE_TPLANOFILTROSCCAUTO

TOKA_BASE_TPLANOFILTROSCCAUTOMGR::TOKA_BASE_TPLANOFILTROSCCAUTOMGR(TComponent* prOwner, TConexaoBanco& prConexao)
    : TComponent(prOwner),
      FConexao(prConexao),
      FParticipantes(new TOKA_BASE_TPLANOACOESCCAUTO_TERMGR(this, prConexao)),
      FAcoes(TOKA_BASE_TPLANOACOESCCAUTOMGR::CreateMgr(this)) {
  // CreateMgr receives no connection, so it is set here, before GetChaveServidor can ask this
  // manager for keys.
  FAcoes->SetConexao(&prConexao);
}

std::vector<std::vector<std::string>> TOKA_BASE_TPLANOFILTROSCCAUTOMGR::Select_Edit(int prCodPlanoCCAuto) {
  TTextoSQL w("SELECT BDCODPLANOCCAUTO, BDCHAVE, BDCODTERFIL, BDCGCTERFIL, BDCODNATFIL, BDCODTIPODOCFIL, "
              "BDTIPOOPERIMOBFIL, BDCONDPGTOFIL, BDCODCIDFIL, BDCODATVMFIL, BDMOVENTFIL, BDMOVSAIFIL, "
              "BDMOVSEREMITFIL, BDMOVSERRECFIL, BDREDZFIL, BDDEMAISDOCRECFIL, BDDEMAISDOCAQFIL, BDOPERIMPROVFIL, "
              "BDOPERIMPGTOFIL FROM OKA_BASE_TPLANOFILTROSCCAUTO WHERE BDCODPLANOCCAUTO = ");
  w << prCodPlanoCCAuto << " ORDER BY BDCHAVE";
  // 19 is the number of columns in the SELECT above and must change with it; callers get the
  // fields by position.
  return uOKA_BASE_TPLANOFILTROSCCAUTO::Linhas(FConexao, w, 19);
}

bool TOKA_BASE_TPLANOFILTROSCCAUTOMGR::ExistePlano(int prCodPlanoCCAuto) {
  TTextoSQL w("SELECT COUNT(*) FROM OKA_BASE_TPLANOFILTROSCCAUTO WHERE BDCODPLANOCCAUTO = ");
  w << prCodPlanoCCAuto;
  return FConexao.ValorSQL(w.Texto()).AsInt64Def() > 0;
}

std::vector<std::vector<std::string>> TOKA_BASE_TPLANOFILTROSCCAUTOMGR::Select_Consulta(int prCodPlanoCCAuto) {
  // The outer joins keep a filter that has no matching document type, operation, city or activity;
  // its description then comes without a value.
  TTextoSQL w("SELECT F.BDCODPLANOCCAUTO, F.BDCHAVE, F.BDCGCTERFIL, TD.BDDESCRICAO AS BDDESCRICAODEMAISDOC, "
              "TOPI.BDDESCRICAO AS BDDESCRICAOTIPOOP, F.BDCONDPGTOFIL, CID.BDNOMCID, ATV.BDDESCATVM, F.BDMOVENTFIL, "
              "F.BDMOVSAIFIL, F.BDMOVSEREMITFIL, F.BDMOVSERRECFIL, F.BDREDZFIL, F.BDDEMAISDOCRECFIL, "
              "F.BDDEMAISDOCAQFIL, F.BDOPERIMPROVFIL, F.BDOPERIMPGTOFIL FROM OKA_BASE_TPLANOFILTROSCCAUTO F "
              "LEFT OUTER JOIN OKA_BASE_TCADTIPODEMDOC TD ON (TD.BDCODTIPODOC = F.BDCODTIPODOCFIL) "
              "LEFT OUTER JOIN OKA_BASE_TTABTIPOOPF200 TOPI ON (TOPI.BDCODTIPOOPER = F.BDTIPOOPERIMOBFIL) "
              "LEFT OUTER JOIN TCIDADE CID ON (CID.BDCODCID = F.BDCODCIDFIL) "
              "LEFT OUTER JOIN TATVMUNICIPAL ATV ON (ATV.BDCODATVM = F.BDCODATVMFIL) "
              "WHERE F.BDCODPLANOCCAUTO = ");
  w << prCodPlanoCCAuto << " ORDER BY F.BDCHAVE";
  return uOKA_BASE_TPLANOFILTROSCCAUTO::Linhas(FConexao, w, 17);
}

int TOKA_BASE_TPLANOFILTROSCCAUTOMGR::GetChaveServidor(int prCodPlano, int prChave, int prQtdChave) {
  return FAcoes->GetChaveFiltroServidor(prCodPlano, prChave, prQtdChave);
}

}  // namespace escrita
