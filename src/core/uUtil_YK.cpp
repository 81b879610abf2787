#include "core/uUtil_YK.h"

#include <cctype>
#include <iterator>
#include <memory>
#include <span>
#include <string_view>

#include "core/uYKTypesInfo.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Ambiente.h"
#include "platform/rtl/Component.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/ConsultaGrupoDAO.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace {

using TFuncaoLegenda = std::string (*)(int16_t);

std::string Legenda(std::span<const std::string_view> prLegendas, int16_t prItem, std::string_view prOutro) {
  if (prItem >= 0 && static_cast<size_t>(prItem) < prLegendas.size()) return std::string(prLegendas[prItem]);
  return std::string(prOutro);
}

// Values of TTipoIndFrete shown in a list: the freight orders 5 to 8, whose captions match the value
// names (emitente, destinatário/remetente, terceiros, sem cobrança), so the item index is the value.
constexpr int16_t cOrdemFreteTipoIndFrete = 5;

std::string LegendaTipoIndFrete(int16_t prItem) {
  return TPreencheCombosYK::GetDescIndicadorFrete(static_cast<int16_t>(prItem + cOrdemFreteTipoIndFrete));
}

struct TDespachoCombo {
  const TEnumTypeInfo* Tipo;
  TFuncaoLegenda Legenda;
};

// The enumerations a combo is filled from, by identity of their type information.
// TEspDespTipoReceita is left out on purpose (its captions serve direct callers only), and the
// activity and DMED declarant lists are those of the connection module's types.
constexpr TDespachoCombo cDespacho[] = {
    {TypeInfo<TTipoLancamentoYK>(), &TPreencheCombosYK::GetDescTipoLancamentoYK},
    {TypeInfo<TTipoEntSaiSer>(), &TPreencheCombosYK::GetTipoEntSaiSer},
    {TypeInfo<TTipoEntradaSaida>(), &TPreencheCombosYK::GetTipoEntradaSaida},
    {TypeInfo<TTipoLancExp>(), &TPreencheCombosYK::GetDescTipoLancExp},
    {TypeInfo<TTipoLancExp_BHISS>(), &TPreencheCombosYK::GetDescTipoLancExp_BHISS},
    {TypeInfo<TTipoLancExportar>(), &TPreencheCombosYK::GetDescTipoLancExportar},
    {TypeInfo<TTipoLancTroca>(), &TPreencheCombosYK::GetDescTipoLancTroca},
    {TypeInfo<TTipoLancAcaoAjuste>(), &TPreencheCombosYK::GetDescTipoLancAcaoAjuste},
    {TypeInfo<TTipoLancAcoesTroca>(), &TPreencheCombosYK::GetDescTipoLancAcoesTroca},
    {TypeInfo<TTipoEmitente>(), &TPreencheCombosYK::GetDescTipoEmitente},
    {TypeInfo<TTipoEmitenteTitulo>(), &TPreencheCombosYK::GetDescTipoEmitenteTitulo},
    {TypeInfo<TTipoParticipante>(), &TPreencheCombosYK::GetDescTipoParticipante},
    {TypeInfo<TTipoIndTipoOp>(), &TPreencheCombosYK::GetDescTipoIndTipoOp},
    {TypeInfo<TTipoConsumidorFinal>(), &TPreencheCombosYK::GetTipoConsumidorFinal},
    {TypeInfo<TTipoVinculoParticipante>(), &TPreencheCombosYK::GetDescVinculoParticipante},
    {TypeInfo<TTipoCondicoesPgto>(), &TPreencheCombosYK::GetDescTipoCondicaoPagamento},
    {TypeInfo<TTipoFiltroCondicoesPgto>(), &TPreencheCombosYK::GetDescTipoFiltroCondicaoPagamento},
    {TypeInfo<TTipoDataParcEntrada>(), &TPreencheCombosYK::GetTipoDataParcelamentoEntrada},
    {TypeInfo<TTipoDataParcSaida>(), &TPreencheCombosYK::GetTipoDataParcelamentoSaida},
    {TypeInfo<TTipoDataParcServico>(), &TPreencheCombosYK::GetTipoDataParcelamentoServico},
    {TypeInfo<TTipoContaDuplicata>(), &TPreencheCombosYK::GetDescTipoContaDuplicata},
    {TypeInfo<TTipoIndFreteRed>(), &TPreencheCombosYK::GetDescTipoIndicadorFreteRedespacho},
    {TypeInfo<TTipoModFrete>(), &TPreencheCombosYK::GetDescTipoModFrete},
    {TypeInfo<TTipoTransporte>(), &TPreencheCombosYK::GetDescTipoTransporte},
    {TypeInfo<TTipoCTE>(), &TPreencheCombosYK::GetDescTipoCTE},
    {TypeInfo<TTipoRegEspST>(), &TPreencheCombosYK::GetDescRegimeEspecialST},
    {TypeInfo<TTipoINDMED>(), &TPreencheCombosYK::GetDescTipoINDMED},
    {TypeInfo<TTipoICMS>(), &TPreencheCombosYK::GetDescTipoICMS},
    {TypeInfo<TTRespRetencaoST>(), &TPreencheCombosYK::GetTipoRemetente},
    {TypeInfo<TTipoLancarEm>(), &TPreencheCombosYK::GetDescLancarEm},
    {TypeInfo<TPercentualAliqInterna>(), &TPreencheCombosYK::GetDescPercentualAliqInterna},
    {TypeInfo<TPercentualAliqInterEstadual>(), &TPreencheCombosYK::GetDescPercentualAliqInterestadual},
    {TypeInfo<TTipoDebCredAmbos>(), &TPreencheCombosYK::GetDescTipoDebCredAmbos},
    {TypeInfo<TTipoOrigemAjuIPIE530>(), &TPreencheCombosYK::GetDescTipoOrigemAjuIPIE530},
    {TypeInfo<TTipoIndOrigem>(), &TPreencheCombosYK::GetDescIndicadorOrigem},
    {TypeInfo<TTipoIndicadorOrigemProcesso>(), &TPreencheCombosYK::GetDescIndicadorOrigemProcesso},
    {TypeInfo<TTipoModeloDocArrecadacao>(), &TPreencheCombosYK::GetDescTipoModeloDocArrecadacao},
    {TypeInfo<TTipoDocumentArrecadacao>(), &TPreencheCombosYK::GetDescDocumentArrecadacao},
    {TypeInfo<TTipoDocumentoImp>(), &TPreencheCombosYK::GetDescTipoDocumentoImp},
    {TypeInfo<TTipoDocExp>(), &TPreencheCombosYK::GetDescTipoDocExp},
    {TypeInfo<TTipoNatExp>(), &TPreencheCombosYK::GetDescNatExp},
    {TypeInfo<TTipoReceitaC510>(), &TPreencheCombosYK::GetDescTipoReceitaC510},
    {TypeInfo<TTipoReceitaD510>(), &TPreencheCombosYK::GetDescTipoReceitaD510},
    {TypeInfo<TTipoLigacao>(), &TPreencheCombosYK::GetDescTipoTensao},
    {TypeInfo<TTipoAssinante>(), &TPreencheCombosYK::GetDescTipoAssinante},
    {TypeInfo<TTipoMaqMRC>(), &TPreencheCombosYK::GetDescTipoMaqMRC},
    {TypeInfo<TTipoMedidorBomba>(), &TPreencheCombosYK::GetDescTipoMedidorBomba},
    {TypeInfo<TTipoFinalidadeD500>(), &TPreencheCombosYK::GetFinalidadeD500},
    {TypeInfo<TTipoFaturamentoD500>(), &TPreencheCombosYK::GetFaturamentoD500},
    {TypeInfo<TTipoPagamentoD500>(), &TPreencheCombosYK::GetPagamentoD500},
    {TypeInfo<TTipoModeloD500>(), &TPreencheCombosYK::GetModeloD500},
    {TypeInfo<TTipoUnidadeMedida>(), &TPreencheCombosYK::GetUnidadeMedidaRTC},
    {TypeInfo<TTipoProduto>(), &TPreencheCombosYK::GetDescTipoProduto},
    {TypeInfo<TTipoMovFisica>(), &TPreencheCombosYK::GetDescTipoMovFisica},
    {TypeInfo<TTipoSpedMovimentoInventario>(), &TPreencheCombosYK::GetSpedMotivoInventario},
    {TypeInfo<TTipoArquivoIcms115>(), &TPreencheCombosYK::GetTipoIntIcms115},
    {TypeInfo<TTipoLeiauteImportacaoSerSP>(), &TPreencheCombosYK::GetTipoLeiauteImportacaoSerSP},
    {TypeInfo<TTipoFinalidadeArquivoSped>(), &TPreencheCombosYK::GetDescTipoFinalidadeArquivoSped},
    {TypeInfo<TTipoPerfilSped>(), &TPreencheCombosYK::GetDescTipoPerfilSped},
    {TypeInfo<enlace::TTipoAtividadeSped>(), &TPreencheCombosYK::GetDescAtividadeSped},
    {TypeInfo<TTipoExpSpedICMS>(), &TPreencheCombosYK::GetDescTipoExpSpedICMS},
    {TypeInfo<TTipoExpContaSped>(), &TPreencheCombosYK::GetDescTipoContaSped},
    {TypeInfo<TTipoPerApuIPI>(), &TPreencheCombosYK::GetDescTipoPerApuIPI},
    {TypeInfo<TTipoTotalIPI>(), &TPreencheCombosYK::GetDescTipoTotalIPI},
    {TypeInfo<TTipoPerApuQuinzena>(), &TPreencheCombosYK::GetDescTipoPerApuQuinzena},
    {TypeInfo<TTipoPerApuDecendial>(), &TPreencheCombosYK::GetDescTipoPerApuDecendial},
    {TypeInfo<TTInfCompSped>(), &TPreencheCombosYK::GetDescricaoInfCompSped},
    {TypeInfo<TPISCOFINS_INCTRIB>(), &TPreencheCombosYK::GetPISCOFINS_INCTRIB},
    {TypeInfo<TPISCOFINS_METODOAPRO>(), &TPreencheCombosYK::GetPISCOFINS_METODOAPRO},
    {TypeInfo<TPISCOFINS_TPCONTAPU>(), &TPreencheCombosYK::GetPISCOFINS_TPCONTAPU},
    {TypeInfo<TTipoNatReceita>(), &TPreencheCombosYK::GetDescricaoNaturezaReceita},
    {TypeInfo<TTipoOrigemCredito>(), &TPreencheCombosYK::GetDescricaoOrigemCredito},
    {TypeInfo<TTipoCreditoFiscal>(), &TPreencheCombosYK::GetDescTipoCreditoFiscal},
    {TypeInfo<TSatTipoOperacao>(), &TPreencheCombosYK::GetSatTipoOperacao},
    {TypeInfo<TSatSituacaoNota>(), &TPreencheCombosYK::GetSatSituacaoNota},
    {TypeInfo<TSatTipoIdentificacao>(), &TPreencheCombosYK::GetSatTipoIdentificacao},
    {TypeInfo<TConferenciaAuditorDocs>(), &TPreencheCombosYK::GetDescAuditorDocsConferencia},
    {TypeInfo<TMovimentoAuditorDocs>(), &TPreencheCombosYK::GetDescAuditorDocsMovimento},
    {TypeInfo<TSituacaoNFeAuditorDocs>(), &TPreencheCombosYK::GetDescAuditorDocsSituacaoNFe},
    {TypeInfo<TTipoConfDACON>(), &TPreencheCombosYK::GetDescTipoConfDacon},
    {TypeInfo<TTipoCREDDESCDacon>(), &TPreencheCombosYK::GetDescTipoCredDescDacon},
    {TypeInfo<TTipoDaconPeriodo>(), &TPreencheCombosYK::GetDescDaconPeriodo},
    {TypeInfo<TTipoDaconQualificacao>(), &TPreencheCombosYK::GetDescDaconQualificacao},
    {TypeInfo<TTipoDaconSitEspecial>(), &TPreencheCombosYK::GetDescDaconSitEspecial},
    {TypeInfo<TTipoDaconPadNaoAplica>(), &TPreencheCombosYK::GetDescDaconPadNaoAplica},
    {TypeInfo<TTipoDaconPadNaoIncidencia>(), &TPreencheCombosYK::GetDescDaconPadNaoIncidencia},
    {TypeInfo<TTipoDaconDetCredito>(), &TPreencheCombosYK::GetDescDaconDetCredito},
    {TypeInfo<TTipoDaconEntidade>(), &TPreencheCombosYK::GetDescDaconTipoEntidade},
    {TypeInfo<TTipoDaconRegApu>(), &TPreencheCombosYK::GetDescDaconRegApu},
    {TypeInfo<TTipoSitEspDIPJ>(), &TPreencheCombosYK::GetDescTipoSituacaoEspecialDIPJ},
    {TypeInfo<TTipoQualifDIPJ>(), &TPreencheCombosYK::GetDescTipoQualificacaoDIPJ},
    {TypeInfo<TTipoApurIRPJ_CSLL>(), &TPreencheCombosYK::GetDescApuracaoIRPJ_CSLL},
    {TypeInfo<TTipoApliRegPreTrans>(), &TPreencheCombosYK::GetDescApliRegPreTrans},
    {TypeInfo<TTipoFormaEscrit>(), &TPreencheCombosYK::GetDescFormaEscrit},
    {TypeInfo<TTipoPerApuracaoIRLP>(), &TPreencheCombosYK::GetDescTipoPerApuracaoIRLP},
    {TypeInfo<TTipoLei12_973_2014>(), &TPreencheCombosYK::GetDescTipoLei12_973_2014},
    {TypeInfo<TTipoSituacaoPJMes>(), &TPreencheCombosYK::GetDescTipoSituacaoPJMes},
    {TypeInfo<TTipoDeclaracaoDime>(), &TPreencheCombosYK::GetDescTipoDeclaracaoDime},
    {TypeInfo<TTipoRegimeGIASP>(), &TPreencheCombosYK::GetTipoRegimeGIASP},
    {TypeInfo<TTipoConfDamef>(), &TPreencheCombosYK::GetDescTipoConfDamef},
    {TypeInfo<TTipoFinalidadeArquivoDeSTDA>(), &TPreencheCombosYK::GetDescTipoFinalidadeArquivoDeSTDA},
    {TypeInfo<TTipoIndicadorConteudoDeSTDA>(), &TPreencheCombosYK::GetDescTipoIndicadorConteudoDeSTDA},
    {TypeInfo<TTipoAliqSEFSC>(), &TPreencheCombosYK::GetDescAliqSEFSC},
    {TypeInfo<TTipoValorSEFSC>(), &TPreencheCombosYK::GetDescValorSEFSC},
    {TypeInfo<TTApresDOT>(), &TPreencheCombosYK::GetDescricaoApresentacaoDOT},
    {TypeInfo<TTEnergiaDOT>(), &TPreencheCombosYK::GetDescricaoEnergiaDOT},
    {TypeInfo<TTipoIdentificacaoNat>(), &TPreencheCombosYK::GetDescTipoIdentificacaoNat},
    {TypeInfo<TTipoFinalidade>(), &TPreencheCombosYK::GetDescTipoFinalidade},
    {TypeInfo<TTipoContatoSintegra>(), &TPreencheCombosYK::GetDescTipoContatoSintegra},
    {TypeInfo<TTipoRelacionamentoREG85>(), &TPreencheCombosYK::GetDescRelacionamentoReg85},
    {TypeInfo<enlace::TTipoDeclaranteDmed>(), &TPreencheCombosYK::GetDescTipoDeclaranteDmed},
    {TypeInfo<TTTipoExportacaoSVA>(), &TPreencheCombosYK::GetDescTipoExportacaoSVA},
    {TypeInfo<TTipoPedidoPer>(), &TPreencheCombosYK::GetDescTipoPedidoPer},
    {TypeInfo<TTipoFormalizacaoDComp>(), &TPreencheCombosYK::GetDescFormalizacaoDComp},
    {TypeInfo<TTipoSitDimob>(), &TPreencheCombosYK::GetDescricaoTipoSitDimob},
    {TypeInfo<TTipoSitImob>(), &TPreencheCombosYK::GetDescTipoSitImob},
    {TypeInfo<TTipoFinalidadeECredac>(), &TPreencheCombosYK::GetTipoFinalidadeECredac},
    {TypeInfo<TTipoFinalidadeECredRural>(), &TPreencheCombosYK::GetTipoFinalidadeECredRural},
    {TypeInfo<TTipoLanReinfR2030_R2040>(), &TPreencheCombosYK::GetDadosLanReinfR2030_R2040},
    {TypeInfo<TTipoRepasseReinfR2030_40>(), &TPreencheCombosYK::GetDadosTipoRepasseReinfR2030_40},
    {TypeInfo<TModeloRelatorioReinf>(), &TPreencheCombosYK::GetDescricaoModeloReinf},
    {TypeInfo<TTipoRelatorioReinf>(), &TPreencheCombosYK::GetTipoRelatorioReinf},
    {TypeInfo<TTIndicadorObra>(), &TPreencheCombosYK::GetDescricaoIndicadorObra},
    {TypeInfo<TTIncidCPRB>(), &TPreencheCombosYK::GetDescricaoIncidCPRB},
    {TypeInfo<TEspDespTipoCompeticao>(), &TPreencheCombosYK::GetDescEspDespTipoCompeticao},
    {TypeInfo<TEspDespTipoCategoria>(), &TPreencheCombosYK::GetDescEspDespTipoCategoria},
    {TypeInfo<TTipoRelDRCST>(), &TPreencheCombosYK::GetTipoRelDRCST},
    {TypeInfo<TTipoOrdRelDRCST>(), &TPreencheCombosYK::GetTipoOrdRelDRCST},
    {TypeInfo<TTipoOrdRelDRCSTSP>(), &TPreencheCombosYK::GetOrdernacaoDRCSTSP},
    {TypeInfo<TTipoOperacaoSaidaDRCST>(), &TPreencheCombosYK::GetTipoOperacaoSaidaDRCST},
    {TypeInfo<TTTipoOperacaoADRCST>(), &TPreencheCombosYK::GetTipoOperacaoADRCST},
    {TypeInfo<TTipoDRCST2134>(), &TPreencheCombosYK::GetDescTipoDRCST2134},
    {TypeInfo<TTipoEmpresa1900>(), &TPreencheCombosYK::GetTipoEmpresa1900},
    {TypeInfo<TTipoMovimentoPlano1900>(), &TPreencheCombosYK::GetTipoMovimentoPlano1900},
    {TypeInfo<TTipoRecISSQN>(), &TPreencheCombosYK::GetDescTipoRecISSQN},
    {TypeInfo<TTipoDadosISSCuritiba>(), &TPreencheCombosYK::GetDadosISSCuritiba},
    {TypeInfo<TTipoRecolhimentoCampinas>(), &TPreencheCombosYK::GetTipoRecolhimentoCampinas},
    {TypeInfo<TTipoTributacaoRecife>(), &TPreencheCombosYK::GetTipoTributacaoRecife},
    {TypeInfo<TTipoTermos>(), &TPreencheCombosYK::GetDescTipoTermos},
    {TypeInfo<TTipoQuadro>(), &TPreencheCombosYK::GetDescTipoQuadro},
    {TypeInfo<TTipoOrdernacaoCiap>(), &TPreencheCombosYK::GetOrdenacaoCiap},
    {TypeInfo<TTipoResponsavel>(), &TPreencheCombosYK::GetDescResponsavel},
    {TypeInfo<enlace::TTipoGiaESGer>(), &TPreencheCombosYK::GetDescTipoGerGIAES},
    {TypeInfo<enlace::TTipoMapaResumoFuncao>(), &TPreencheCombosYK::GetDescTipoFuncaoMapaResumo},
    {TypeInfo<enlace::TTipoRegimeEmpresa>(), &TPreencheCombosYK::GetDescRegimaApu},
    {TypeInfo<enlace::TTipoIndicadorISSFlorianopolis>(), &TPreencheCombosYK::getTipoIndicadorISSFlorianopolis},
    {TypeInfo<enlace::TTipoEscolaridade>(), &TPreencheCombosYK::GetEscolaridade},
    {TypeInfo<TTipoIndFrete>(), &LegendaTipoIndFrete},
};

TFuncaoLegenda FuncaoLegenda(const TEnumTypeInfo* prType) {
  for (const TDespachoCombo& wDespacho : cDespacho)
    if (wDespacho.Tipo == prType) return wDespacho.Legenda;
  return nullptr;
}

}  // namespace

void TPreencheCombosYK::combo(TComboBox* prCombo, const TEnumTypeInfo* prType) {
  if (prCombo == nullptr) return;
  prCombo->Items()->Clear();
  if (prType != nullptr) {
    if (TFuncaoLegenda wLegenda = FuncaoLegenda(prType)) {
      for (int wOrd = 0; wOrd < prType->Count; ++wOrd)
        prCombo->Items()->Add(wLegenda(static_cast<int16_t>(wOrd)));
    }
  }
  prCombo->SetItemIndex(0);
}

std::string TPreencheCombosYK::GetDescTipoLancamentoYK(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Entrada",
      "Saída",
      "Serviço emitido",
      "Serviço recebido",
      "Demais documentos operação com aquisição",
      "Demais documentos operação com receita",
      "Pagamento",
      "Recebimento",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoLancamentoYK>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetTipoEntSaiSer(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Entrada",
      "Saída",
      "Serviço emitido",
      "Serviço recebido",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoEntSaiSer>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetTipoEntradaSaida(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Entrada",
      "Saída",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoEntradaSaida>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoLancExp(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Ambos (emitidos/recebidos)",
      "Somente emitidos",
      "Somente recebidos",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoLancExp>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoLancExp_BHISS(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Ambos (emitidos/recebidos)",
      "Somente emitidos",
      "Somente recebidos",
      "Somente dedução de materias, serviços ou repasses",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoLancExp_BHISS>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoLancExportar(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 - Ambos (entrada/saída)",
      "2 - Somente entradas",
      "3 - Somente saídas",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoLancExportar>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoLancTroca(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 - Ambos (entrada/saída)",
      "2 - Somente entradas",
      "3 - Somente saídas",
      "4 - Somente redução z",
      "5 - Serviços (emitidos/recebidos)",
      "6 - Serviços emitidos",
      "7 - Serviços recebidos",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoLancTroca>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoLancAcaoAjuste(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 - Ambos (Entrada/Saída)",
      "2 - Entrada",
      "3 - Saída",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoLancAcaoAjuste>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoLancAcoesTroca(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Saída",
      "Redução Z",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoLancAcoesTroca>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescTipoEmitente(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Próprio",
      "Terceiros",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoEmitente>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescTipoEmitenteTitulo(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Emissão própria",
      "1 - Terceiros",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoEmitenteTitulo>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoParticipante(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - emitente",
      "1 - adquirente",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoParticipante>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoIndTipoOp(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Entrada/Aquisição",
      "1 - Saída/Prestação",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoIndTipoOp>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetTipoConsumidorFinal(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Não",
      "1 - Sim",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoConsumidorFinal>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescVinculoParticipante(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      " ",
      "CPF/CNPJ + Inscrição estadual",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoVinculoParticipante>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoCondicaoPagamento(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1-Vista",
      "2-Prazo",
      "3-Outras",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoCondicoesPgto>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoFiltroCondicaoPagamento(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Todas",
      "Vista",
      "Prazo",
      "Outras",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoFiltroCondicoesPgto>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetTipoDataParcelamentoEntrada(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Data Emissão",
      "Data Entrada",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoDataParcEntrada>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetTipoDataParcelamentoSaida(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Data Emissão",
      "Data Saída",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoDataParcSaida>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetTipoDataParcelamentoServico(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Data Emissão",
      "Data Execução",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoDataParcServico>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoContaDuplicata(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 - Código",
      "2 - Apelido",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoContaDuplicata>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescTipoIndicadorFreteRedespacho(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Sem redespacho",
      "1 - Por conta do emitente",
      "2 - Por conta do destinatário",
      "9 - Outros",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoIndFreteRed>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoModFrete(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "CIF",
      "FOB",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoModFrete>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescTipoTransporte(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 – Rodoviário",
      "1 – Ferroviário",
      "2 – Rodo-Ferroviário",
      "3 – Aquaviário",
      "4 – Dutoviário",
      "5 – Aéreo",
      "9 – Outros",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoTransporte>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoCTE(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - CT-e normal",
      "1 - CT-e complemento de valores",
      "2 - CT-e emitido em hipótese de anulação de débito",
      "3 - CT-e substituto do CT-e anulado ou BP-e substituição",
      "4 - BP-e TM",
      "5 - CT-e Simplificado",
      "6 - CT-e Substituição Simplificado",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoCTE>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescRegimeEspecialST(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Não se aplica",
      "Substituto",
      "Substituído",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoRegEspST>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoINDMED(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0- Base de cálculo referente ao preço tabelado ou preço máximo sugerido",
      "1- Base cálculo – Margem de valor agregado",
      "2- Base de cálculo referente à Lista Negativa",
      "3- Base de cálculo referente à Lista Positiva",
      "4- Base de cálculo referente à Lista Neutra",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoINDMED>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoICMS(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Ressarcimento",
      "Antecipação",
      "Devolução",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoICMS>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetTipoRemetente(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 - Remetente Direto",
      "2 - Remetente Indireto",
      "3 - Próprio declarante",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTRespRetencaoST>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescLancarEm(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Valor do ICMS",
      "Outros Valores",
      "Alíquota de ICMS fixa 0,01%",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoLancarEm>::Info.Count);
  return Legenda(cLegendas, prItem, "Não Informado");
}

std::string TPreencheCombosYK::GetDescPercentualAliqInterna(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "",
      "Cadastro de produto (alíquota ICMS)",
      "Cadastro do estado (alíquota interna)",
      "Percentual fixo",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TPercentualAliqInterna>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescPercentualAliqInterestadual(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "",
      "Nota fiscal (alíquota ICMS)",
      "Cadastro de produto (alíquota ICMS)",
      "Cadastro do estado (alíquota origem)",
      "Cadastro do estado (alíquota destino)",
      "Percentual fixo",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TPercentualAliqInterEstadual>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescTipoDebCredAmbos(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Débito",
      "Crédito",
      "Ambos",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoDebCredAmbos>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoOrigemAjuIPIE530(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Processo Judicial",
      "1 - Processo Administrativo",
      "2 - PER/DCOMP",
      "3 – Documento Fiscal",
      "9 – Outros",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoOrigemAjuIPIE530>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescIndicadorOrigem(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Sefaz",
      "1 - Justiça federal",
      "2 - Justiça estadual",
      "3 - Secex/SRF",
      "9 - Outros",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoIndOrigem>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescIndicadorOrigemProcesso(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Sefaz",
      "1 - Justiça federal",
      "2 - Justiça estadual",
      "9 - Outros",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoIndicadorOrigemProcesso>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoModeloDocArrecadacao(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - documento estadual de arrecadação",
      "1 - GNRE",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoModeloDocArrecadacao>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescDocumentArrecadacao(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - DARE",
      "1 - GNRE",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoDocumentArrecadacao>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescTipoDocumentoImp(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Declaração de importação",
      "1 - Declaração simplificada de importação",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoDocumentoImp>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoDocExp(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Declaração de Exportação",
      "1 - Declaração Simplificada de Exportação",
      "2 - Declaração Única de Exportação",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoDocExp>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescNatExp(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Exportação Direta",
      "Exportação Indireta",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoNatExp>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoReceitaC510(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Receita própria",
      "1 - Receita de terceiros",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoReceitaC510>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoReceitaD510(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Receita própria - serviços prestados",
      "1 - Receita própria - cobrança de débitos",
      "2 - Receita própria - venda de serviço pré-pago – faturamento de períodos anteriores",
      "3 - Receita própria - venda de serviço pré-pago – faturamento no período",
      "4 - Outras receitas próprias de serviços de comunicação e telecomunicação",
      "5 - Receita própria - co-faturamento",
      "6 - Receita própria – serviços a faturar em período futuro",
      "7 - Outras receitas próprias de natureza não-cumulativa",
      "8 - Outras receitas de terceiros",
      "9 - Outras receitas",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoReceitaD510>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoTensao(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 - Monofásico",
      "2 - Bifásico",
      "3 - Trifásico",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoLigacao>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoAssinante(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 - Comercial/Industrial",
      "2 - Poder Público",
      "3 - Residencial/Pessoa física",
      "4 - Público",
      "5 - Semi-Público",
      "6 - Outros",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoAssinante>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoMaqMRC(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 - Ponto de venda",
      "2 - Maquina registradora",
      "3 - Emissão de cupom fiscal",
      "4 - Emissão de CF bilhete passagem (2E)",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoMaqMRC>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoMedidorBomba(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Analógico",
      "1 - Digital",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoMedidorBomba>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetFinalidadeD500(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - NFCom Normal",
      "3 - NFCom Substituição",
      "4 - NFCom de Ajuste",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoFinalidadeD500>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetFaturamentoD500(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Faturamento Normal",
      "1 - Faturamento Centralizado",
      "2 - Cofaturamento",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoFaturamentoD500>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetPagamentoD500(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Pré Pago",
      "1 - Pós Pago",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoPagamentoD500>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetModeloD500(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "21",
      "22",
      "62",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoModeloD500>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetUnidadeMedidaRTC(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "UN",
      "KG",
      "M³",
      "LT",
      "Vintena",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoUnidadeMedida>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescTipoProduto(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Similar",
      "Genérico",
      "Ético ou de marca",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoProduto>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoMovFisica(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Sim",
      "Não",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoMovFisica>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetSpedMotivoInventario(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 - No final no período",
      "2 - Na mudança de forma de tributação da mercadoria (ICMS)",
      "3 - Na solicitação da baixa cadastral, paralisação temporária e outras situações",
      "4 - Na alteração de regime de pagamento - condição do contribuinte",
      "5 - Por determinação dos fiscos",
      "6 - Para controle das mercadorias sujeitas ao regime de substituição tributária - restituição/ressarcimento/complementação.",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoSpedMovimentoInventario>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetTipoIntIcms115(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Todos (D, M e I)",
      "Dados cadastrais (D)",
      "Lançamentos (M e I)",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoArquivoIcms115>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetTipoLeiauteImportacaoSerSP(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Leiaute exportação de NFS-e (Emitido ou Recebido)",
      "Leiaute exportação de NFTS (Recebido)",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoLeiauteImportacaoSerSP>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoFinalidadeArquivoSped(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Remessa do arquivo original",
      "1 - Remessa do arquivo substituto",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoFinalidadeArquivoSped>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoPerfilSped(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "A - Perfil A",
      "B - Perfil B",
      "C - Perfil C",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoPerfilSped>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescAtividadeSped(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Industrial ou equiparado a industrial",
      "1 - Outros",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoAtividadeSped>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoExpSpedICMS(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 – Padrão #SISTEMA# (código participante)",
      "1 – CNPJ/CPF e IE",
      "2 – CNPJ/CPF",
      "3 - Código do arquivo",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoExpSpedICMS>::Info.Count);
  if (prItem == tesPadraoRamso) return TAmbiente::TrocaNomeSistema(cLegendas[0]);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoContaSped(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Código",
      "1 - Classificação",
      "2 - Apelido",
      "3 - Conta referencial",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoExpContaSped>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoPerApuIPI(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Mensal",
      "Decendial",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoPerApuIPI>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoTotalIPI(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Mensal",
      "Quinzenal",
      "Decendial",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoTotalIPI>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoPerApuQuinzena(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1ª quinzena",
      "2ª quinzena",
      "Todas quinzenas",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoPerApuQuinzena>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoPerApuDecendial(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1º decêndio",
      "2º decêndio",
      "3º decêndio",
      "Todos decêndios",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoPerApuDecendial>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescricaoInfCompSped(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "01 - Pessoa jurídica imune ou isenta do IRPJ",
      "02 - Órgãos públicos, autarquias e fundações públicas",
      "03 - Pessoa jurídica inativa",
      "04 - Pessoa jurídica em geral, que não realizou operações geradoras de receitas (tributáveis ou não) ou de créditos",
      "05 - Sociedade em Conta de Participação - SCP, que não realizou operações geradoras de receitas (tributáveis ou não) ou de créditos",
      "06 - Sociedade Cooperativa, que não realizou operações geradoras de receitas (tributáveis ou não) ou de créditos",
      "07 - Escrituração decorrente de incorporação, fusão ou cisão, sem operações geradoras de receitas (tributáveis ou não) ou de créditos",
      "99 - Demais hipóteses de dispensa de escrituração, relacionadas no art. 5º, da IN RFB nº 1.252, de 2012",
      "101 - PERSE - Transmissão por inconsistência cadastral na base da RFB",
      "102 - PERSE - Transmissão por decisão judicial",
      "103 - PERSE - Transmissão por decisão administrativa",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTInfCompSped>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetPISCOFINS_INCTRIB(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 - Exclusivamente no regime não-cumulativo",
      "2 - Exclusivamente no regime cumulativo",
      "3 - Regimes não-cumulativo e cumulativo",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TPISCOFINS_INCTRIB>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetPISCOFINS_METODOAPRO(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 – Método de apropriação direta",
      "2 - Método de rateio proporcional",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TPISCOFINS_METODOAPRO>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetPISCOFINS_TPCONTAPU(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 – Apuração da contribuição exclusivamente a alíquota básica",
      "2 - Apuração da contribuição a alíquotas específicas",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TPISCOFINS_TPCONTAPU>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescricaoNaturezaReceita(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 – Não cumulativa",
      "1 – Cumulativa",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoNatReceita>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescricaoOrigemCredito(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "01 – Crédito decorrente de operações próprias",
      "02 – Crédito transferido por pessoa jurídica sucedida",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoOrigemCredito>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescTipoCreditoFiscal(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "14 - Pedido de ressarcimento",
      "15 - Crédito mediante declaração de compensação",
      "16 - Crédito transferido em evento de cisão, fusão ou incorporação",
      "17 - Crédito utilizado por outras formas",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoCreditoFiscal>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetSatTipoOperacao(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "NF-es Destinadas ao Contribuinte",
      "NF-es Emitidas pelo Contribuinte",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TSatTipoOperacao>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetSatSituacaoNota(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Todas",
      "Apenas Autorizadas",
      "Apenas Canceladas",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TSatSituacaoNota>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetSatTipoIdentificacao(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "CPF",
      "CNPJ",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TSatTipoIdentificacao>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescAuditorDocsConferencia(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "",
      "Valor total da nota",
      "Data de emissão",
      "Valor de ICMS",
      "Valor de IPI",
      "Situação",
      "Nota não lançada",
      "Frete",
      "Despesas acessórias",
      "Desconto",
      "Seguro",
      "ICMS ST",
      "Base ICMS ST",
      "Base ICMS",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TConferenciaAuditorDocs>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescAuditorDocsMovimento(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "",
      "Saída",
      "Entrada",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TMovimentoAuditorDocs>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescAuditorDocsSituacaoNFe(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "",
      "Autorizada",
      "Cancelada",
      "Denegada",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TSituacaoNFeAuditorDocs>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescTipoConfDacon(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Cumulativo",
      "Não-Cumulativo",
      "Não-Cumulativo e Cumulativo",
      "Não-Cumulativo - créditos sobre Operações de Importação",
      "Não-Cumulativo e Cumulativo - créditos sobre Operações de Importação",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoConfDACON>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoCredDescDacon(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "PIS",
      "Cofins",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoCREDDESCDacon>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescDaconPeriodo(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 - Mensal",
      "2 - Semestral",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoDaconPeriodo>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescDaconQualificacao(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "01 - PJ em geral",
      "02 - Corretora autônoma de seguros",
      "03 - PJ componente do sistema financeiro",
      "04 - Sociedade seguradora, de capitalização ou entidade aberta de previdência complementar",
      "05 - Imune do IRPJ",
      "06 - Isenta do IRPJ",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoDaconQualificacao>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescDaconSitEspecial(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "00 - Não se aplica",
      "01 - Extinção",
      "02 - Fusão",
      "03 - Incorporação/incorporada",
      "04 - Incorporação/incorporadora",
      "05 - Cisão total",
      "06 - Cisão parcial",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoDaconSitEspecial>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescDaconPadNaoAplica(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Não se aplica",
      "1 - Sim",
      "2 - Não",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoDaconPadNaoAplica>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescDaconPadNaoIncidencia(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Não se Aplica",
      "1 - Incidente",
      "2 - Não Incidente",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoDaconPadNaoIncidencia>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescDaconDetCredito(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 - Vinculados à Receita Auferida Exclusivamente no Mercado Interno",
      "2 - Vinculados à Receita Auferida no Mercado Interno e de Exportação Com base na Proporção dos Custos Diretamente Apropriados",
      "3 - Vinculados à Receita Auferida no Mercado Interno e de Exportação Com base na Proporção da Receita Bruta Auferida",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoDaconDetCredito>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescDaconTipoEntidade(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "00 - Não se Aplica",
      "01 - Assistencia Social",
      "02 - Educacional",
      "03 - Sindicato de Trabalhadores",
      "04 - Outras",
      "05 - Associação Civil",
      "06 - Cultura",
      "07 - Entidade Aberta de Previdência Complementar (Sem Fins Lucrativos)",
      "08 - Entidade Fechada de Previdência Complementar",
      "09 - Filantrópica",
      "10 - Sindicato",
      "11 - Recreativa",
      "12 - Científica",
      "13 - Associação de Poupança e Empréstimo",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoDaconEntidade>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescDaconRegApu(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Não se Aplica",
      "1 - Regime Não Cumulativo",
      "2 - Regime Não Cumulativo e Cumulativo",
      "3 - Regime Cumulativo",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoDaconRegApu>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoSituacaoEspecialDIPJ(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Não se aplica",
      "Extinção",
      "Fusão",
      "Incorporação/Incorporada",
      "Incorporação/Incorporadora",
      "Cisão Total",
      "Cisão Parcial",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoSitEspDIPJ>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoQualificacaoDIPJ(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Não se aplica",
      "PJ em geral",
      "PJ componente do sistema financeiro",
      "Sociedade seguradora, de capitalização ou entidade de previdência privada aberta",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoQualifDIPJ>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescApuracaoIRPJ_CSLL(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Não se aplica",
      "Anual",
      "Trimestral",
      "Desobrigada",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoApurIRPJ_CSLL>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescApliRegPreTrans(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Não marcado",
      "Sim",
      "Não",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoApliRegPreTrans>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescFormaEscrit(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Não marcado",
      "Livro caixa",
      "Contábil",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoFormaEscrit>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoPerApuracaoIRLP(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Trimestral",
      "Trimestral antecipado",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoPerApuracaoIRLP>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoLei12_973_2014(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Não preenchido",
      "1 - Aplicação das disposições contidas nos arts. 1º e 2º e 4º a 70",
      "2 - Aplicação das disposições contidas nos arts. 76 a 92",
      "3 - Não optante",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoLei12_973_2014>::Info.Count);
  return Legenda(cLegendas, prItem, "3 - Não optante");
}

std::string TPreencheCombosYK::GetDescTipoSituacaoPJMes(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Não preenchido",
      "1 - PJ teve sua inscrição no CNPJ efetivada ou entrou em atividade no mês da declaração",
      "2 - PJ excluída do Simples no mês da declaração",
      "3 - Surgimento de nova PJ em razão de fusão ou cisão no mês da declaração",
      "4 - PJ não se enquadra em nenhuma das situações anteriores no mês da declaração",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoSituacaoPJMes>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoDeclaracaoDime(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 - Normal",
      "2 - Encerramento de atividades",
      "3 - Saída do regime de estimativa",
      "4 - Enquadramento no Simples Nacional",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoDeclaracaoDime>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetTipoRegimeGIASP(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "RPA",
      "RES",
      "RPA - dispensado",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoRegimeGIASP>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoConfDamef(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "01 - Débito/Crédito",
      "02 - Isento ou imune",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoConfDamef>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoFinalidadeArquivoDeSTDA(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Arquivo original (O)",
      "1 - Arquivo substituto (S)",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoFinalidadeArquivoDeSTDA>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoIndicadorConteudoDeSTDA(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Guia com informações de operações do ISS",
      "1 - Guia com informações de operações do ICMS",
      "2 - Guia com informações de operações do Simples Nacional",
      "8 - Resultado do recálculo do valor adicionado em operações do ICMS",
      "9 - Guia sem dados informados",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoIndicadorConteudoDeSTDA>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescAliqSEFSC(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Percentual Fixo",
      "Manter do Arquivo",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoAliqSEFSC>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescValorSEFSC(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Valor",
      "Base x Alíquota",
      "An2, Art 15, X - Leite in natura",
      "Base x Alíquota(reais)",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoValorSEFSC>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescricaoApresentacaoDOT(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 - Normal, no prazo regulamentar ",
      "2 - Normal, fora do prazo regulamentar",
      "3 - Por retificação",
      "4 - Por pedido de baixa de inscrição",
      "5 - Por transferência de município",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTApresDOT>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescricaoEnergiaDOT(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Distribuição",
      "1 - Geração",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTEnergiaDOT>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescTipoIdentificacaoNat(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 - Interestaduais - somente operações sujeitas ao regime de ST",
      "2 - Interestaduais - operações com ou sem Substituição Tributária",
      "3 - Totalidade das operações do informante",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoIdentificacaoNat>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoFinalidade(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 - Normal",
      "2 - Retificação total de arquivo",
      "5 - Desfazimento",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoFinalidade>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoContatoSintegra(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Contador",
      "Responsável",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoContatoSintegra>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescRelacionamentoReg85(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0",
      "1",
      "2",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoRelacionamentoREG85>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoDeclaranteDmed(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Não se aplica",
      "1 - Prestador de serviço de saúde",
      "2 - Operadora de plano privado de assistência a saúde",
      "3 - Prestador de serviço de saúde e operadora de plano privado de assistência a saúde",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoDeclaranteDmed>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoExportacaoSVA(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "ADE COFIS 15/2001 (IN 86/2001) - Sinco",
      "ADE COFIS 55/2009 (IN 86/2001) - Per/Dcomp",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTTipoExportacaoSVA>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoPedidoPer(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Restituição",
      "Ressarcimento",
      "Reembolso",
      "Declaração de compensação",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoPedidoPer>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescFormalizacaoDComp(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 - Processo administrativo",
      "2 - DComp",
      "3 - DComp com direito a crédito reconhecido em processos",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoFormalizacaoDComp>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescricaoTipoSitDimob(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "01 - Extinção",
      "02 - Fusão",
      "03 - Incorporação/Incorporada",
      "04 - Cisão Total",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoSitDimob>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescTipoSitImob(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 - Construído",
      "2 - Não construído",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoSitImob>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetTipoFinalidadeECredac(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 - Remessa regular de arquivo",
      "2 - Remessa de arquivo requerido por intimação específica",
      "3 - Remessa de arquivo para substituição de arquivo remetido anteriormente",
      "4 - Remessa de arquivo com informações complementares relativas à comprovação de operações de exportação-Siscomex e ou ingresso da mercadoria - Suframa",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoFinalidadeECredac>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetTipoFinalidadeECredRural(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 - Remessa regular de arquivo",
      "2 - Remessa de arquivo para substituição de arquivo remetido anteriormente",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoFinalidadeECredRural>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDadosLanReinfR2030_R2040(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Recebidos - R2030",
      "Repassados - R2040",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoLanReinfR2030_R2040>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDadosTipoRepasseReinfR2030_40(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 – Patrocínio",
      "2 – Licenciamento de marcas e símbolos",
      "3 – Publicidade",
      "4 – Propaganda",
      "5 – Transmissão de espetáculos",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoRepasseReinfR2030_40>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescricaoModeloReinf(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "EFD-Reinf oficial totalizador",
      "EFD-Reinf detalhado",
      "EFD-Reinf analítico",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TModeloRelatorioReinf>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetTipoRelatorioReinf(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Todos",
      "Integrados",
      "Não integrados",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoRelatorioReinf>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescricaoIndicadorObra(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Não é obra de construção civil ou não está sujeita a matrícula de obra",
      "1 - Obra de construção civil - Empreiteira total",
      "2 - Obra de construção civil - Empreiteira parcial",
      "",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTIndicadorObra>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescricaoIncidCPRB(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Não é contribuinte da Contribuição Previdenciária sobre a receita bruta (CPRB) - Retenção 11%",
      "1 - Contribuinte da Contribuição Previdenciária sobre a receita bruta (CPRB) - retenção 3,5%",
      "",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTIncidCPRB>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescEspDespTipoCompeticao(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 - Oficial",
      "2 - Não Oficial",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TEspDespTipoCompeticao>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescEspDespTipoCategoria(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 - Internacional",
      "2 - Interestadual",
      "3 - Estadual",
      "4 - Local",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TEspDespTipoCategoria>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescEspDespTipoReceita(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 - Transmissão",
      "2 - Propaganda",
      "3 - Publicidade",
      "4 - Sorteio",
      "5 - Outros",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TEspDespTipoReceita>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetTipoRelDRCST(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Consolidado",
      "Detalhado",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoRelDRCST>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetTipoOrdRelDRCST(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Código do produto",
      "Ordenar por valor a complementar",
      "Ordenar por valor a restituir",
      "Produto mais vendido",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoOrdRelDRCST>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetOrdernacaoDRCSTSP(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Código do produto",
      "Quantidade final",
      "Valor unitário final",
      "Valor total final",
      "Ressarcimento/Restituição",
      "Complemento",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoOrdRelDRCSTSP>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetTipoOperacaoSaidaDRCST(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Venda para Simples Nacional",
      "Compra sem destaque de ICMS ST",
      "Devoluções",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoOperacaoSaidaDRCST>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetTipoOperacaoADRCST(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Entradas",
      "Devoluções",
      "Saída art. 119",
      "Consumidor final",
      "Saídas interestaduais",
      "Saídas para simples nacional",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTTipoOperacaoADRCST>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescTipoDRCST2134(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "",
      "1 - NF-e não tem as tags de ICMS ST retido anteriormente preenchidas no XML",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoDRCST2134>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetTipoEmpresa1900(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Varejista",
      "1 - Não Varejista",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoEmpresa1900>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetTipoMovimentoPlano1900(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Entrada",
      "1 - Saída",
      "2 - Saldo apurado 1920",
      "3 - Transferência saldo E220",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoMovimentoPlano1900>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoRecISSQN(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 - ISSQN retido por terceiros",
      "2 - ISSQN próprio",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoRecISSQN>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDadosISSCuritiba(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "N – Documento fiscal normal",
      "S – Caracteriza substituição tributária/retenção órgão público",
      "R - Caracteriza retenção na fonte",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoDadosISSCuritiba>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetTipoRecolhimentoCampinas(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "A - A recolher",
      "R – Retido na fonte",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoRecolhimentoCampinas>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetTipoTributacaoRecife(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "",
      "01 - Tributação no Município",
      "02 - Tributação Fora do Município",
      "03 - Operação Isenta",
      "04 - Operação Imune",
      "05 - Operação Suspensa por Decisão Judicial",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoTributacaoRecife>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescTipoTermos(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Entradas",
      "Saídas",
      "Serviços",
      "Apuração de IPI",
      "Apuração de ICMS",
      "Inventário",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoTermos>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoQuadro(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Título",
      "Analítico",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoQuadro>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetOrdenacaoCiap(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Código",
      "Descrição",
      "Data Aquisição",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoOrdernacaoCiap>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescResponsavel(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "0 - Sócio",
      "1 - Contador",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<TTipoResponsavel>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescTipoGerGIAES(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "N - Normal",
      "F - Fundap",
      "S - Sem fundap",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<enlace::TTipoGiaESGer>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescTipoFuncaoMapaResumo(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Contador",
      "Responsável",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<enlace::TTipoMapaResumoFuncao>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescRegimaApu(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Cadastro da empresa",
      "Competência",
      "Regime de caixa",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<enlace::TTipoRegimeEmpresa>::Info.Count);
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::getTipoIndicadorISSFlorianopolis(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 - PJ",
      "2 - ST",
      "3 - Ajustes",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<enlace::TTipoIndicadorISSFlorianopolis>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetEscolaridade(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "Analfabeto inclusive o que, embora tenha recebido instrução, não se alfabetizou",
      "Até o 5° ano incompleto do Ensino Fundamental (antigo 1° grau ou primário) que se tenha alfabetizado sem ter frequentado a escola regular",
      "5° ano completo do Ensino Fundamental (antigo 1° grau ou primário)",
      "Do 6° ao 9° ano de Ensino Fundamental incompleto (antigo 1° grau ou ginásio)",
      "Ensino Fundamental completo (antigo 1° grau ou ginásio)",
      "Ensino Médio incompleto (antigo 2° grau, secundário ou colegial)",
      "Ensino Médio completo (antigo 2° grau, secundário ou colegial)",
      "Educação Superior incompleta",
      "Educação Superior completa",
      "Mestrado",
      "Doutorado",
      "Pós-graduado",
      "Pós-doutorado",
      "Não-informado",
  };
  static_assert(std::size(cLegendas) == TEnumTypeInfoOf<enlace::TTipoEscolaridade>::Info.Count);
  return Legenda(cLegendas, prItem, "");
}

std::string TPreencheCombosYK::GetDescIndicadorFrete(int16_t prItem) {
  // Index 0 is no order: the orders start at 1.
  static constexpr std::string_view cLegendas[] = {
      "Não informado",
      "0 - Por conta de terceiros",
      "1 - Por conta do emitente",
      "2 - Por conta do destinatário",
      "9 - Sem cobrança de frete",
      "0 - Por conta do emitente",
      "1 - Por conta do destinatário/remetente",
      "2 - Por conta de terceiros",
      "9 - Sem cobrança de frete",
      "0 - Contratação do Frete por conta do Remetente (CIF)",
      "1 - Contratação do Frete por conta do Destinatário (FOB)",
      "2 - Contratação do Frete por conta de Terceiros",
      "3 - Transporte Próprio por conta do Remetente",
      "4 - Transporte Próprio por conta do Destinatário",
      "9 - Sem Ocorrência de Transporte",
  };
  return Legenda(cLegendas, prItem, "Não informado");
}

std::string TPreencheCombosYK::GetDescEspDespTipoIngresso(int16_t prItem) {
  static constexpr std::string_view cLegendas[] = {
      "1 - Arquibancada",
      "2 - Geral",
      "3 - Cadeiras",
      "4 - Camarote",
  };
  return Legenda(cLegendas, prItem, "");
}

std::string TNaturezaBCCredito::GetWhereSQL(const std::string& prTable, const TComponent* prOwner,
                                            const std::string& prApel, bool prAnd) {
  std::string wTabela = UpperCase(prTable);
  std::string wCampo;
  if (wTabela == "OKA_BASE_TNATBCPISCOFINS") wCampo = "BDCODNATBC";
  else if (wTabela == "OKA_BASE_TAB_BC_CRED") wCampo = "BDNAT_BC_CRED";
  if (wCampo.empty() || prOwner == nullptr) return std::string();
  struct TLista { const char* Tela; const char* Codigos; };
  static const TLista cListas[] = {
      {"TFRLANCAMENTOA170", " in (03,05,06,07,13,15) "},
      {"TFRLANCAMENTODEMAISDOCUMENTOS", " in (01,02,03,04,05,06,07,08,09,10,11,12,13,14,17) "},
      {"TFRDADOSSPEDC500", " in (01,02,04,13) "},
      {"TFRDADOSSPEDD100", " in (01,02,03,07,13,14) "},
      {"TFRDADOSSPEDD500", " in (01,03,13) "},
  };
  std::string wTela = UpperCase(std::string(prOwner->ClassName()));
  for (const TLista& l : cListas) {
    if (wTela != l.Tela) continue;
    std::string w = " " + (prApel.empty() ? std::string() : prApel + ".") + wCampo + l.Codigos;
    return (prAnd ? " and " : " where ") + w;
  }
  return std::string();
}

// ---- screens of entries and state declarations ------------------------------------------------

namespace utilyk_telas {

struct TTelaTabela {
  const char* Tabela;
  const char* Tela;
};

constexpr TTelaTabela cTelasLancamento[] = {
    {"OKA_EMP_TMOVENT", "TfrLancamentoEntrada"},
    {"OKA_EMP_TMOVSAI", "TfrLancamentoSaida"},
    {"OKA_EMP_TMOVSER", "TfrLancamentoServico"},
    {"OKA_EMP_TMOV_OCORR_DCIP", "TfrLancamentoOcorrenciasDCIP"},
    {"OKA_EMP_TMOVDEMAISDOC_F100", "TfrLancamentoDemaisDocumentos"},
    {"OKA_EMP_TMOVOPIMOBILIARIA_F200", "TfrLancOperImobiliariasF200"},
    {"OKA_EMP_TREDZ", "TfrLancamentoReducaoZ"},
    {"OKA_EMP_TMOVASSDESP2030_40", "TfrLancamentoReinfR2030R2040"},
    {"OKA_EMP_TESPETACULODESPORTIVO", "TfrLancamentoEspetaculoDesportivo"},
    {"OKA_EMP_TCREDESTOQF150", "TfrLancamentoCreditoEstoqueF150"},
    {"OKA_EMP_TAJUISSB460", "TfrLancamentoAjusteB460"},
    {"OKA_EMP_TPLANILHASNCRED", "TfrSNLancamentoCredito"},
    {"OKA_EMP_TPLANILHASNDEB", "TfrSNLancamentoDebito"},
    {"OKA_EMP_TSALDOSN", "TfrSaldoSN"},
    {"OKA_BASE_TCADBASESN", "TfrCadBaseSN"},
    {"OKA_BASE_TCONFATVMSN", "TfrCadPreparacaoAtvmLancSimplesNacional"},
    {"OKA_BASE_TNATOPCONFSN", "TfrCadPreparacaoLancSimplesNacional"},
    {"OKA_EMP_TLANAJU_R2060", "TFRLANCAMENTOAJUSTECPRBREINF"},
    {"OKA_EMP_TBLOCOPGER", "TFRAPURACAOREINF"},
    {"OKA_EMP_TMOVAJU1921", "TfrLancamentoAjusteICMSSubApuracao1921"},
    {"OKA_EMP_TMOVAJU1922", "TfrLancamentoAjusteICMSSubApuracao1921"},
    {"OKA_EMP_TMOVAJU1923", "TfrLancamentoAjusteICMSSubApuracao1921"},
    {"OKA_EMP_TLANAJUGIAST", "TfrLancamentoAjusteGIAST"},
    {"OKA_EMP_TMOVINV", "TfrLancamentoInventario"},
    {"OKA_EMP_TAJUICMSE111", "TfrLancamentoAjusteICMSE111"},
    {"OKA_EMP_TMOVFINI100", "TfrLancamentoMovFinanceira"},
    {"EMPRESAS_TBEM", "TfrCadBem"},
    {"OKA_EMP_TBENEFNAOENCONTRADO", "TfrLancamentoBenefNaoEncontrado"},
    {"OKA_EMP_TMOVDECRENDDIRF", "TfrLancamentoCartaoCreditoDirf"},
    {"OKA_EMP_TLAN_PLASAUDE_DEP", "TfrLancamentoDependentePlanoSaude"},
    {"OKA_ESTADOS_TCONFDIMEFORM", "TfrCadConfiguracaoDIMEFormulas"},
};

// The text of a value as the report wrote it: one pair of surrounding single quotes taken off and
// the doubled quotes inside undone.
std::string SemAspas(const std::string& prValor) {
  std::string w = Trim(prValor);
  if (w.size() >= 2 && w.front() == '\'' && w.back() == '\'') {
    w = w.substr(1, w.size() - 2);
    std::string r;
    for (size_t i = 0; i < w.size(); ++i) {
      r += w[i];
      if (w[i] == '\'' && i + 1 < w.size() && w[i + 1] == '\'') ++i;
    }
    return r;
  }
  return w;
}

bool NumeroSQL(const std::string& prTexto) {
  size_t i = 0;
  if (i < prTexto.size() && (prTexto[i] == '-' || prTexto[i] == '+')) ++i;
  bool wDigito = false;
  bool wPonto = false;
  for (; i < prTexto.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(prTexto[i]);
    if (std::isdigit(c)) {
      wDigito = true;
    } else if (c == '.' && !wPonto) {
      wPonto = true;
    } else {
      return false;
    }
  }
  return wDigito;
}

// A date written yyyy-mm-dd, dd/mm/yyyy or dd.mm.yyyy (a time after it is dropped); false otherwise.
bool LeData(const std::string& prTexto, TDateTime& prData) {
  std::string w = Trim(prTexto).substr(0, 10);
  auto wNum = [&](size_t p, size_t n, int& v) {
    if (p + n > w.size()) return false;
    v = 0;
    for (size_t i = p; i < p + n; ++i) {
      if (!std::isdigit(static_cast<unsigned char>(w[i]))) return false;
      v = v * 10 + (w[i] - '0');
    }
    return true;
  };
  int a = 0, m = 0, d = 0;
  bool wOk = false;
  if (w.size() == 10 && w[4] == '-' && w[7] == '-') wOk = wNum(0, 4, a) && wNum(5, 2, m) && wNum(8, 2, d);
  else if (w.size() == 10 && (w[2] == '/' || w[2] == '.') && w[5] == w[2]) wOk = wNum(0, 2, d) && wNum(3, 2, m) && wNum(6, 4, a);
  if (!wOk) return false;
  try {
    prData = EncodeDate(a, m, d);
  } catch (const Exception&) {
    return false;
  }
  return true;
}

}  // namespace utilyk_telas

std::string GetTelaDaTabelaLancamento(const std::string& prTabela) {
  for (const auto& t : utilyk_telas::cTelasLancamento)
    if (prTabela == t.Tabela) return t.Tela;
  return "";
}

void GetTelaLancamento(TComponent* prOwner, const std::vector<TParNomeValor>& prDados) {
  using namespace utilyk_telas;
  const TParNomeValor* wTabela = nullptr;
  const TParNomeValor* wAud = nullptr;
  for (const auto& p : prDados) {
    if (!wTabela && p[0] == "BDTABLE") wTabela = &p;
    if (!wAud && p[0] == "BDAUD") wAud = &p;
  }
  if (!wTabela || (*wTabela)[1].empty())
    throw Exception("Não encontramos o campo " + QuotedStr("BDTABLE") + " para abrir a tela de lançamento.");
  const std::string wNomeTabela = (*wTabela)[1];
  const std::string wTela = GetTelaDaTabelaLancamento(wNomeTabela);
  if (wTela.empty()) throw Exception("Não encontramos a tela do movimento selecionado.");

  // The columns of the table tell how each value is written.
  std::unique_ptr<TDAOFactory> wEstrutura(
      TDAOFactory::Create(nullptr, "dmKVTConsulta", "tb" + wNomeTabela, wNomeTabela, 0, tpTable, ""));
  TTextoSQL w(" Select ");
  if (wAud) {
    w.Literal((*wAud)[1]);
    w << " BDAUD,";
  }
  w << " T.* FROM ";
  w.Identificador(wNomeTabela);
  w << " T";
  bool wPrimeiro = true;
  for (const auto& p : prDados) {
    if (p[0] == "BDTABLE" || p[0] == "BDAUD") continue;
    TField* wCampo = IdentificadorSQLValido(p[0]) ? wEstrutura->FindField(p[0]) : nullptr;
    if (!wCampo)
      throw Exception("Campo desconhecido para abrir a tela de lançamento: " + p[0] + " não pertence a " + wNomeTabela + ".");
    w << (wPrimeiro ? TTextoSQL(" WHERE ") : TTextoSQL(" AND "));
    wPrimeiro = false;
    w.Identificador(p[0]);
    w << " = ";
    const std::string wValor = SemAspas(p[1]);
    const auto wErroValor = [&]() {
      return Exception("Valor inválido para o campo " + p[0] + " ao abrir a tela de lançamento: " + p[1] + ".");
    };
    switch (wCampo->DataType()) {
      case ftSmallint:
      case ftInteger:
      case ftLargeint:
      case ftFloat:
      case ftCurrency: {
        if (!NumeroSQL(wValor)) throw wErroValor();
        Currency wNumero;
        if (wValor.find('.') == std::string::npos) {
          try {
            w << static_cast<int64_t>(std::stoll(wValor));
          } catch (const std::exception&) {
            throw wErroValor();
          }
        } else if (Currency::TryParse(wValor, wNumero)) {
          w << wNumero;
        } else {
          throw wErroValor();
        }
        break;
      }
      case ftDate:
      case ftDateTime: {
        TDateTime wData;
        if (!LeData(wValor, wData)) throw wErroValor();
        w.Data(wData);
        break;
      }
      default:
        w.Literal(wValor);
    }
  }
  TConsultaGrupoDAO* wConsulta = TConsultaGrupoDAO::Create(prOwner);
  std::unique_ptr<TConsultaGrupoDAO> wSemDono(prOwner ? nullptr : wConsulta);
  wConsulta->CommandText(w.Texto(), eaOpen);
  TPackagesUtil::CarregaFormParamsObj(wTela, prOwner, {TObjetoTela(wConsulta)});
}

void TProcessosGIA::getProcessoGIA(TComponent* prSelf, TComponent* prOwner, const std::string& prUF,
                                   TTipoProcessoGIA prTipo) {
  int wCodUF = 0;
  std::string wSigla;
  {
    std::unique_ptr<TDAOFactory> wUF(TDAOFactory::Create(prSelf, "dmKVTConsulta", "tbUF", "TUF", 0, tpTable, ""));
    TTextoSQL w("select tuf.bdcoduf, tuf.bdSIGLAUF from tuf where upper(bdSIGLAUF) like ");
    w.Literal("%" + UpperCase(prUF) + "%");
    wUF->CommandText(w.Texto(), eaOpen);
    if (wUF->RecordCount() > 0) {
      wUF->First();
      wCodUF = wUF->FieldByName("BDCODUF").AsInteger();
      wSigla = wUF->FieldByName("BDSIGLAUF").AsString();
    }
  }
  std::string wTela;
  std::string wLista;  // the state code handed over in a string list; empty: no object
  switch (prTipo) {
    case giaFormula:
      if (wCodUF == 24) wTela = "TfrCadConfiguracaoDIMEFormulas";
      else if (wCodUF >= 1 && wCodUF <= 27) wTela = "TFRCADCONFIGURACAOGIAFORMULAS" + wSigla;
      break;
    case giaCalculo:
      if (wCodUF == 8) {
        wTela = "TfrApuracaoICMSPadrao";
        wLista = "ES";
      } else if (wCodUF == 24) {
        wTela = "TfrApuracaoDime";
        wLista = "SC";
      } else if (wCodUF >= 1 && wCodUF <= 26) {
        wTela = "TfrApuracaoGIA" + wSigla;
        wLista = wSigla;
      }
      break;
    case giaConsulta:
      if (wCodUF == 24) {
        wTela = "TfrFiltroConsultaApuracaoDIME";
        wLista = "SC";
      } else if (wCodUF >= 1 && wCodUF <= 26) {
        wTela = "TfrFiltroConsultaApuracaoGIA" + wSigla;
        wLista = wSigla;
      }
      break;
    case giaLancamento:
      if (wCodUF == 24) wTela = "TfrLancamentoSaldoGiaSC";
      break;
  }
  if (wTela.empty()) return;
  if (wLista.empty()) {
    TPackagesUtil::CarregaFormParamsObj(wTela, prOwner, {});
    return;
  }
  auto wObjetos = std::make_unique<TStringList>();
  wObjetos->Add(wLista);
  TPackagesUtil::CarregaFormParamsObj(wTela, prOwner, {TObjetoTela(static_cast<TObject*>(wObjetos.get()))});
}

// ---- statements of the payroll links and of the payment-condition replacement ---------------

namespace utilyk_folha {

// Company of the first row and the rows of every company of a count query (company, count).
bool LeContagem(TSQLMGR& prSQL, int& prEmpresa, int& prTotal) {
  prEmpresa = 0;
  prTotal = 0;
  if (prSQL.RecordCount() == 0) return false;
  prSQL.First();
  prEmpresa = prSQL.Fields(0).AsInteger();
  while (!prSQL.Eof()) {
    prTotal += prSQL.Fields(1).AsInteger();
    prSQL.Next();
  }
  return prTotal > 0;
}

bool TabelaConhecida(const std::string& prTabela, std::initializer_list<const char*> prTabelas) {
  for (const char* t : prTabelas) {
    if (SameText(prTabela, t)) return true;
    if (SameText(prTabela, TDAOFactory::NomeTabelaSessao(t))) return true;
  }
  return false;
}

bool TabelaSessao(const std::string& prTabela) {
  const std::string w = UpperCase(prTabela);
  return w.find("TMP_") != std::string::npos && w.find("_TEMP") != std::string::npos;
}

}  // namespace utilyk_folha

std::string GetIntegracaoFolha(TComponent* /*prOwner*/, int prSessao, bool prIsSaida) {
  std::unique_ptr<TSQLMGR> wSQL(TSQLMGR::CreateMgr(nullptr));
  TTextoSQL w;
  if (prIsSaida) {
    w << "SELECT BDCODEMP ,COUNT(1) BDQTDCHAVE FROM TMP_OKA_TMOVSAIFUNRURAL_TEMP WHERE BDSESSAO = " << prSessao
      << " GROUP BY BDCODEMP";
  } else {
    w << "SELECT BDCODEMP, COUNT(BDCHAVE) BDQTD FROM TMP_OKA_TMOVENTFUNRURAL_TEMP WHERE BDSESSAO = " << prSessao
      << " GROUP BY BDCODEMP";
  }
  wSQL->CommandText(w.Texto(), eaOpen);
  int wEmpresa = 0;
  int wQtd = 0;
  if (!utilyk_folha::LeContagem(*wSQL, wEmpresa, wQtd)) return "";
  // One block for every row of the session, whatever its company: the procedure numbers them all
  // from the first key of the block.
  auto wFolha = TDataSnapUtil::CriaMetodosClient<TFolhaMetodosClient>(&wSQL->Conexao());
  const int wUltima = prIsSaida ? wFolha->GetChave_HDW_EMP_TCOMERCNFPRODRURAL(wEmpresa, wQtd)
                                : wFolha->GetChave_HDWF_EMP_TNFPRODRURAL(wEmpresa, wQtd);
  const int wPrimeira = wUltima - wQtd + 1;
  if (prIsSaida)
    return "EXECUTE PROCEDURE SP_GRAVANFPRODRURAL(" + std::to_string(prSessao) + ", " + std::to_string(wPrimeira) + ")";
  return "EXECUTE PROCEDURE SP_GRAVAR_FUNRURAL(" + std::to_string(prSessao) + ", " + std::to_string(wPrimeira) + ");";
}

std::string GetIntegracaoFolhaTNFCONT(const std::string& prTipLan, TComponent* /*prOwner*/, int prSessao) {
  if (prTipLan != "ENT" && prTipLan != "SER")
    throw Exception("Tipo de lançamento inválido para as notas de INSS da folha: " + prTipLan + " (use ENT ou SER).");
  std::unique_ptr<TSQLMGR> wSQL(TSQLMGR::CreateMgr(nullptr));
  const bool wEnt = prTipLan == "ENT";
  TTextoSQL w(" SELECT tmp.BDCODEMP, COUNT(tmp.BDCHAVE) BDQTD ");
  w << (wEnt ? TTextoSQL(" FROM (select * from TMP_OKA_EMP_TMOVENTRET_TEMP WHERE BDSESSAO = ")
             : TTextoSQL(" FROM (select * from TMP_OKA_EMP_TMOVSERRET_TEMP WHERE BDSESSAO = "))
    << prSessao << ") tmp "
    << (wEnt ? TTextoSQL(" left outer join TOL_OKA_EMP_TENTINSSCONT i on (tmp.bdcodemp = i.bdcodemp and tmp.bdchave = i.bdchaveyk) ")
             : TTextoSQL(" left outer join TOL_OKA_EMP_TSERINSSCONT i on (tmp.bdcodemp = i.bdcodemp and tmp.bdchave = i.bdchaveyk) "))
    << " left outer join HDWF_EMP_TNFCONT N on (I.BDCODEMP = N.BDCODEMP and I.BDCHAVERH = N.BDCHAVE) "
    << " LEFT OUTER join HDWF_EMP_DARF_TNFCONT H on (N.BDCODEMP = H.BDCODEMP and N.BDCHAVE = H.BDCHAVE) "
    << " where h.bdcodemp is null "
    << " GROUP BY tmp.BDCODEMP ";
  wSQL->CommandText(w.Texto(), eaOpen);
  int wEmpresa = 0;
  int wQtd = 0;
  if (!utilyk_folha::LeContagem(*wSQL, wEmpresa, wQtd)) return "";
  auto wFolha = TDataSnapUtil::CriaMetodosClient<TFolhaMetodosClient>(&wSQL->Conexao());
  const int wPrimeira = wFolha->GetChave_HDWF_EMP_TNFCONT(wEmpresa, wQtd) - wQtd + 1;
  return "EXECUTE PROCEDURE SP_GRAVAR_NFCONT_INSS_ENT_SER(" + std::to_string(prSessao) + ", " +
         std::to_string(wPrimeira) + "," + QuotedStr(prTipLan) + ");";
}

std::string TTrocaTemp::GetInsertParcelas_CondPgto(int prCodEmp, int prChaveMin, int prChaveMax, int prCondPgtoDe,
                                                   int prCondPgtoPara, const std::string& prCodigoPla,
                                                   const std::string& prTabela, int prDataVencto) {
  if (!utilyk_folha::TabelaConhecida(prTabela, {"OKA_EMP_TMOVENT", "OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSER",
                                                "OKA_EMP_TMOVDEMAISDOC_F100"}))
    throw Exception("Tabela não reconhecida na troca da condição de pagamento: " + prTabela + ".");
  TTextoSQL w(" INSERT INTO TMP_OKA_EMP_TMOVTROCA_CONDPGTO (bdCODEMP, bdCHAVE, bdCONDPGTODE, bdCONDPGTOPARA, "
              "bdMANTERPARCELAS, bdCODIGOPLA, bdDATAVENCTO) ");
  w << " SELECT m.bdCODEMP, m.bdCHAVE, m.bdCONDPGTO, " << prCondPgtoPara << ", 'FALSE', ";
  w.Literal(prCodigoPla);
  w << ", " << prDataVencto << " " << " FROM ";
  w.Identificador(prTabela);
  w << " m " << " JOIN TMP_OKA_EMP_TMOVTROCA tmp ON (tmp.bdCODEMP = m.bdCODEMP AND tmp.bdCHAVE = m.bdCHAVE) "
    << " WHERE m.bdCODEMP = " << prCodEmp << " ";
  if (prChaveMin > 0 && prChaveMax > 0) w << "   AND m.bdCHAVE BETWEEN " << prChaveMin << " AND " << prChaveMax;
  w << "   AND m.bdCONDPGTO = " << prCondPgtoDe << " " << " GROUP BY m.bdCODEMP, m.bdCHAVE, m.bdCONDPGTO; ";
  return w.Texto();
}

std::string TTrocaTemp::GetDeleteParcelas_CondPgto(int prCodEmp, int prChaveMin, int prChaveMax,
                                                   const std::string& prTabelaPar, int prSessao) {
  if (!utilyk_folha::TabelaConhecida(prTabelaPar, {"OKA_EMP_TMOVENTPAR", "OKA_EMP_TMOVSAIPAR", "OKA_EMP_TMOVSERPAR",
                                                   "OKA_EMP_TMOVF100PAR"}))
    throw Exception("Tabela de parcelas não reconhecida na troca da condição de pagamento: " + prTabelaPar + ".");
  const bool wSessao = utilyk_folha::TabelaSessao(prTabelaPar);
  // Without a session a session table's delete would reach every import's rows.
  if (wSessao && prSessao == 0) return "";
  TTextoSQL w("DELETE FROM ");
  w.Identificador(prTabelaPar);
  w << " p " << "WHERE p.bdCODEMP = " << prCodEmp << " ";
  if (wSessao && prSessao > 0) w << "  AND p.bdSESSAO = " << prSessao << " ";
  w << "  AND p.bdCHAVE BETWEEN " << prChaveMin << " AND " << prChaveMax << " "
    << "  AND EXISTS ( "
    << "              SELECT * "
    << "              FROM TMP_OKA_EMP_TMOVTROCA_CONDPGTO c "
    << "              WHERE c.bdCODEMP = p.bdCODEMP "
    << "                AND c.bdCHAVE = p.bdCHAVE "
    << "                AND c.bdCODEMP = " << prCodEmp << " "
    << "                AND c.bdCHAVE BETWEEN " << prChaveMin << " AND " << prChaveMax << " "
    << "                AND ((c.bdCONDPGTOPARA <> 1) OR "
    << "                     (c.bdMANTERPARCELAS <> 'TRUE'))  "
    << "              ); ";
  return w.Texto();
}

// ---- parameter records of the DCTF and DACON exports -----------------------------------------

bool TDadosDCTFExp::DadosInicializados() const {
  return CODEMP != 0 || CODIGO != 0 || CODQUAL != 0 || CODLUCRO != 0 || REFERENCIA != 0 || TPDECLARACAO != 0 ||
         !NUMRECIBO.empty() || SITUACAO != 0 || DTEVENTO.Value != 0 || LEVBALANCO || COMDEBSCP || DCTFSEMANOANT ||
         INIATVMESDEC || Lei12_973_2014 != 0 || BDSITPJMESDEC != 0 || CRIVARMCAM != 0 || PJINATIVA != 0;
}

std::string TDadosDCTFExp::GetCODLUCRO() const {
  const int w = CODLUCRO <= 6 ? CODLUCRO - 1 : CODLUCRO + 1;
  return w < 0 ? std::string("0") : std::to_string(w);
}

std::string TDadosDCTFExp::GetSQLInsertOrUpdate() const {
  auto wBool = [](bool b) { return QuotedStr(b ? "TRUE" : "FALSE"); };
  std::string wData = "NULL";
  if (DTEVENTO.Value != 0) {
    TTextoSQL d;
    d.Data(DTEVENTO);
    wData = d.Texto();
  }
  const std::string wSep = ", ";
  return "UPDATE OR INSERT INTO OKA_INT_TDCTF (BDCODEMP, BDCODIGO, BDCODQUAL, BDCODLUCRO, BDREFERENCIA, "
         "BDTPDECLARACAO, BDNUMRECIBO, BDSITUACAO, BDDTEVENTO, BDLEVBALANCO, BDCOMDEBSCP, BDDCTFSEMANOANT, "
         "BDINIATVMESDEC, "
         "BDCRIVARMCAM,BDLei12_973_2014,BDSITPJMESDEC, BDPJINATIVA) "
         "\r\n"
         "                             VALUES (" +
         std::to_string(CODEMP) + wSep + std::to_string(CODIGO) + wSep + std::to_string(CODQUAL) + wSep +
         std::to_string(CODLUCRO) + wSep + std::to_string(REFERENCIA) + wSep + std::to_string(TPDECLARACAO) + wSep +
         QuotedStr(NUMRECIBO) + wSep + std::to_string(SITUACAO) + wSep + wData + wSep + wBool(LEVBALANCO) + wSep +
         wBool(COMDEBSCP) + wSep + wBool(DCTFSEMANOANT) + wSep + wBool(INIATVMESDEC) + wSep +
         std::to_string(CRIVARMCAM) + wSep + std::to_string(Lei12_973_2014) + wSep + std::to_string(BDSITPJMESDEC) +
         wSep + std::to_string(PJINATIVA) + ") \r\n" +
         "                           MATCHING (BDCODEMP, BDCODIGO, BDREFERENCIA);\r\n";
}

}  // namespace escrita
