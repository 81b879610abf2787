#include "entries/installments/uMovParPgtoDBMGR.h"

namespace escrita {

bool TMovParPgtoMGR::Inicializa() {
  TMovParPgto::Inicializa();
  FCODEMP_MGR = Variant();
  FNUMDOCINI_MGR = "0";
  FCHAVE_MGR = Variant();
  FCODTER_MGR = 0;
  FTIPOMOVIMENTO_MGR = tmTodos;
  FTIPOMOVIMENTOPAGAMENTO_MGR = tmpNenhum;
  FContas = nullptr;
  FChave = 0;
  FOrdemPar = 0;
  FOrdemPgto = 0;
  FNrDoc = Variant("0");
  return true;
}

std::string TMovParPgtoMGR::GetNomeProcesso() { return std::string(); }

TMovParPgtoDemDocMGR* TMovParPgtoDemDocMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory,
                                                      bool prIntegracao) {
  const std::string wTabela = "OKA_EMP_TMOVF100PARPGTO";
  TLigacaoTabela wLigacao = LigacaoTabela(wTabela, prCad);
  if (prMemory) {
    wLigacao.TypePost = tpMemory;
    wLigacao.OrderField = "bdCODPGTOPAR";
  } else if (prIntegracao) {
    wLigacao.TypePost = tpIntegracao;
    wLigacao.OrderField = "bdCODPGTOPAR";
  }
  auto* w = CriaMgrTabela<TMovParPgtoDemDocMGR>(prOwner, wLigacao);
  w->SetProcessoBloqueioLanc("frLancamentoDemaisDocumentos");
  if (prIntegracao && !prMemory)
    w->CommandText("        SELECT " + wTabela +
                   ".*, Cast(null as VarChar(10)) as bdAPELIDOCONTA, Cast(null as VarChar(100)) as BDNOMCTA, "
                   "Cast(null as VarChar(20)) as BDAPECTA, cast(null as integer) as BDNUMDOCINI, "
                   "cast(null as varchar(60)) as BDDUPLICATAPAR, cast(null as varchar(15)) as BDPROMISSPAR, "
                   "cast(null as varchar(15)) as BDRECIBOPAR, cast(null as varchar(100)) as BDNOMETER, "
                   "cast(null as integer) as BDCODTER, cast(null as integer) as BDIND_OPER, "
                   "cast(null as integer) as BDCODTIPODOC, cast(null as integer) as BDIDPULVO, "
                   "cast(null as varchar(5)) as BDESPECIE FROM " +
                   wTabela + " where bdCODEMP is null ");
  return w;
}

std::string TMovParPgtoDemDocMGR::GetNomeProcesso() { return "Pagamento de demais documentos"; }

bool TMovParPgtoDemDocMGR::Inicializa() {
  TMovParPgtoMGR::Inicializa();
  FIND_OPER = 0;
  FCODTIPODOC = 0;
  FNAOCONTABILIZA = false;
  return true;
}

}  // namespace escrita
