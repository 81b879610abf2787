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

TTipoBaixaParcela TipoBaixaDoCodigo(int prCodigo) {
  switch (prCodigo) {
    case 0:
    case 1: return tbpPagamento_Recebimento;
    case 2: return tbpDesconto;
    case 3: return tbpMulta;
    case 4: return tbpJuros;
    case 5: return tbpOutros;
    case 6: return tbpCustasCartorio;
    case 7: return tbpPercas;
    default: return tbpNenhum;
  }
}

int CodigoDoTipoBaixa(TTipoBaixaParcela prTipo) {
  switch (prTipo) {
    case tbpPagamento_Recebimento: return 1;
    case tbpDesconto: return 2;
    case tbpMulta: return 3;
    case tbpJuros: return 4;
    case tbpOutros: return 5;
    case tbpCustasCartorio: return 6;
    case tbpPercas: return 7;
    default: return 0;
  }
}

TTabelasBaixa GetTabelasBaixa(TTipoMovimento prTipo, const std::string& prClasse) {
  const TTabelasBaixa wEnt{"OKA_EMP_TMOVENTPAR", "OKA_EMP_TMOVENTPARPGTO", "OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTITENS",
                           "TOL_OKA_EMP_TMOVENTPARPGTO"};
  const TTabelasBaixa wSai{"OKA_EMP_TMOVSAIPAR", "OKA_EMP_TMOVSAIPARPGTO", "OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS",
                           "TOL_OKA_EMP_TMOVSAIPARPGTO"};
  const TTabelasBaixa wSer{"OKA_EMP_TMOVSERPAR", "OKA_EMP_TMOVSERPARPGTO", "OKA_EMP_TMOVSER", "OKA_EMP_TMOVSERITENS",
                           "TOL_OKA_EMP_TMOVSERPARPGTO"};
  TTabelasBaixa wDem{"OKA_EMP_TMOVF100PAR", "OKA_EMP_TMOVF100PARPGTO", "", "", "TOL_OKA_EMP_TMOVF100PARPGTO"};
  switch (prTipo) {
    case tmEntradas: return wEnt;
    case tmSaidas: return wSai;
    case tmEntradasEstaduais:
    case tmServicoEmitidos:
    case tmServicoRecebidos: return wSer;
    case tmDemDocOpAqui:
    case tmDemDocOpRec: wDem.Lancamento = "OKA_EMP_TMOVDEMAISDOC_F100"; return wDem;
    case tmDemDoc: return wDem;
    default: break;
  }
  if (prClasse == "TMovParPgtoEntMGR") return wEnt;
  if (prClasse == "TMovParPgtoSaiMGR") return wSai;
  if (prClasse == "TMovParPgtoSerMGR") return wSer;
  return wDem;
}

TTipoMovimento TipoMovimentoDoTipoMov(int prTipoMov) {
  switch (prTipoMov) {
    case 0: return tmEntradas;
    case 1: return tmSaidas;
    case 2: return tmServicoEmitidos;
    case 3: return tmServicoRecebidos;
    case 4: return tmDemDocOpAqui;
    case 5: return tmDemDocOpRec;
    default: return tmTodos;
  }
}

int GetTipoMovBaixa(TTipoMovimento prTipo, int prTipLan, int prIndOper) {
  switch (prTipo) {
    case tmEntradas: return 0;
    case tmSaidas: return 1;
    case tmServicoEmitidos: return 2;
    case tmServicoRecebidos: return 3;
    case tmEntradasEstaduais: return prTipLan == 0 ? 2 : 3;
    case tmDemDocOpAqui: return 4;
    case tmDemDocOpRec: return 5;
    case tmDemDoc: return prIndOper == 1 ? 4 : 5;
    default: return -1;
  }
}

bool TipoMovEhPagamento(int prTipoMov) { return prTipoMov == 0 || prTipoMov == 3 || prTipoMov == 4; }

namespace movparpgto_kinds {

template <class T>
T* CriaPagamentos(TComponent* prOwner, const std::string& prTabela, const std::string& prProcesso, bool prCad,
                  bool prMemory, bool prIntegracao) {
  TLigacaoTabela wLigacao = LigacaoTabela(prTabela, prCad);
  if (prMemory) {
    wLigacao.TypePost = tpMemory;
    wLigacao.OrderField = "bdCODPGTOPAR";
  } else if (prIntegracao) {
    wLigacao.TypePost = tpIntegracao;
    wLigacao.OrderField = "bdCODPGTOPAR";
  }
  auto* w = CriaMgrTabela<T>(prOwner, wLigacao);
  w->SetProcessoBloqueioLanc(prProcesso);
  return w;
}

}  // namespace movparpgto_kinds

TMovParPgtoEntMGR* TMovParPgtoEntMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao) {
  return movparpgto_kinds::CriaPagamentos<TMovParPgtoEntMGR>(prOwner, "OKA_EMP_TMOVENTPARPGTO", "frLancamentoEntrada",
                                                             prCad, prMemory, prIntegracao);
}
std::string TMovParPgtoEntMGR::GetNomeProcesso() { return "Pagamento de entrada"; }

TMovParPgtoSaiMGR* TMovParPgtoSaiMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao) {
  return movparpgto_kinds::CriaPagamentos<TMovParPgtoSaiMGR>(prOwner, "OKA_EMP_TMOVSAIPARPGTO", "frLancamentoSaida",
                                                             prCad, prMemory, prIntegracao);
}
std::string TMovParPgtoSaiMGR::GetNomeProcesso() { return "Pagamento de saída"; }

TMovParPgtoSerMGR* TMovParPgtoSerMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao) {
  return movparpgto_kinds::CriaPagamentos<TMovParPgtoSerMGR>(prOwner, "OKA_EMP_TMOVSERPARPGTO", "frLancamentoServico",
                                                             prCad, prMemory, prIntegracao);
}
std::string TMovParPgtoSerMGR::GetNomeProcesso() { return "Pagamento de serviço"; }

void TMovParPgtoSerMGR::GerarPagamentoBaixa(const TDadosBaixaParcelamento& prDados) {
  throw Exception("Baixa da parcela " + std::to_string(prDados.OrdemPar) +
                  " não gerada: o pagamento de parcelas de serviço ainda não está disponível.");
}

}  // namespace escrita
