#pragma once
// Fixed texts of the shared enumerations and the fill of combo boxes with them.

#include <cstdint>
#include <string>

namespace escrita {

class TComboBox;
class TComponent;
struct TEnumTypeInfo;

// Turns enumeration values into the texts a user sees. Each caption function takes an ordinal
// and answers its caption; an ordinal it does not name gives the function's own fallback text
// ("Não informado" for most, some "Não Informado", "3 - Não optante" or the empty text).
// Leading codes of captions are cut out by exporters: keep them exactly as they are.
class TPreencheCombosYK {
public:
  TPreencheCombosYK() = delete;

  // Replaces the items of prCombo by the captions of every value of prType, in value order (so
  // the item index equals the value), and selects the first item. A type whose values have no
  // caption function gives no items.
  static void combo(TComboBox* prCombo, const TEnumTypeInfo* prType);

  static std::string GetDescTipoLancamentoYK(int16_t prItem);
  static std::string GetTipoEntSaiSer(int16_t prItem);
  static std::string GetTipoEntradaSaida(int16_t prItem);
  static std::string GetDescTipoLancExp(int16_t prItem);
  static std::string GetDescTipoLancExp_BHISS(int16_t prItem);
  static std::string GetDescTipoLancExportar(int16_t prItem);
  static std::string GetDescTipoLancTroca(int16_t prItem);
  static std::string GetDescTipoLancAcaoAjuste(int16_t prItem);
  static std::string GetDescTipoLancAcoesTroca(int16_t prItem);
  static std::string GetDescTipoEmitente(int16_t prItem);
  static std::string GetDescTipoEmitenteTitulo(int16_t prItem);
  static std::string GetDescTipoParticipante(int16_t prItem);
  static std::string GetDescTipoIndTipoOp(int16_t prItem);
  static std::string GetTipoConsumidorFinal(int16_t prItem);
  static std::string GetDescVinculoParticipante(int16_t prItem);
  static std::string GetDescTipoCondicaoPagamento(int16_t prItem);
  static std::string GetDescTipoFiltroCondicaoPagamento(int16_t prItem);
  static std::string GetTipoDataParcelamentoEntrada(int16_t prItem);
  static std::string GetTipoDataParcelamentoSaida(int16_t prItem);
  static std::string GetTipoDataParcelamentoServico(int16_t prItem);
  static std::string GetDescTipoContaDuplicata(int16_t prItem);
  static std::string GetDescTipoIndicadorFreteRedespacho(int16_t prItem);
  static std::string GetDescTipoModFrete(int16_t prItem);
  static std::string GetDescTipoTransporte(int16_t prItem);
  static std::string GetDescTipoCTE(int16_t prItem);
  static std::string GetDescRegimeEspecialST(int16_t prItem);
  static std::string GetDescTipoINDMED(int16_t prItem);
  static std::string GetDescTipoICMS(int16_t prItem);
  static std::string GetTipoRemetente(int16_t prItem);
  static std::string GetDescLancarEm(int16_t prItem);
  static std::string GetDescPercentualAliqInterna(int16_t prItem);
  static std::string GetDescPercentualAliqInterestadual(int16_t prItem);
  static std::string GetDescTipoDebCredAmbos(int16_t prItem);
  static std::string GetDescTipoOrigemAjuIPIE530(int16_t prItem);
  static std::string GetDescIndicadorOrigem(int16_t prItem);
  static std::string GetDescIndicadorOrigemProcesso(int16_t prItem);
  static std::string GetDescTipoModeloDocArrecadacao(int16_t prItem);
  static std::string GetDescDocumentArrecadacao(int16_t prItem);
  static std::string GetDescTipoDocumentoImp(int16_t prItem);
  static std::string GetDescTipoDocExp(int16_t prItem);
  static std::string GetDescNatExp(int16_t prItem);
  static std::string GetDescTipoReceitaC510(int16_t prItem);
  static std::string GetDescTipoReceitaD510(int16_t prItem);
  static std::string GetDescTipoTensao(int16_t prItem);
  static std::string GetDescTipoAssinante(int16_t prItem);
  static std::string GetDescTipoMaqMRC(int16_t prItem);
  static std::string GetDescTipoMedidorBomba(int16_t prItem);
  static std::string GetFinalidadeD500(int16_t prItem);
  static std::string GetFaturamentoD500(int16_t prItem);
  static std::string GetPagamentoD500(int16_t prItem);
  static std::string GetModeloD500(int16_t prItem);
  static std::string GetUnidadeMedidaRTC(int16_t prItem);
  static std::string GetDescTipoProduto(int16_t prItem);
  static std::string GetDescTipoMovFisica(int16_t prItem);
  static std::string GetSpedMotivoInventario(int16_t prItem);
  static std::string GetTipoIntIcms115(int16_t prItem);
  static std::string GetTipoLeiauteImportacaoSerSP(int16_t prItem);
  static std::string GetDescTipoFinalidadeArquivoSped(int16_t prItem);
  static std::string GetDescTipoPerfilSped(int16_t prItem);
  static std::string GetDescAtividadeSped(int16_t prItem);
  static std::string GetDescTipoExpSpedICMS(int16_t prItem);
  static std::string GetDescTipoContaSped(int16_t prItem);
  static std::string GetDescTipoPerApuIPI(int16_t prItem);
  static std::string GetDescTipoTotalIPI(int16_t prItem);
  static std::string GetDescTipoPerApuQuinzena(int16_t prItem);
  static std::string GetDescTipoPerApuDecendial(int16_t prItem);
  static std::string GetDescricaoInfCompSped(int16_t prItem);
  static std::string GetPISCOFINS_INCTRIB(int16_t prItem);
  static std::string GetPISCOFINS_METODOAPRO(int16_t prItem);
  static std::string GetPISCOFINS_TPCONTAPU(int16_t prItem);
  static std::string GetDescricaoNaturezaReceita(int16_t prItem);
  static std::string GetDescricaoOrigemCredito(int16_t prItem);
  static std::string GetDescTipoCreditoFiscal(int16_t prItem);
  static std::string GetSatTipoOperacao(int16_t prItem);
  static std::string GetSatSituacaoNota(int16_t prItem);
  static std::string GetSatTipoIdentificacao(int16_t prItem);
  static std::string GetDescAuditorDocsConferencia(int16_t prItem);
  static std::string GetDescAuditorDocsMovimento(int16_t prItem);
  static std::string GetDescAuditorDocsSituacaoNFe(int16_t prItem);
  static std::string GetDescTipoConfDacon(int16_t prItem);
  static std::string GetDescTipoCredDescDacon(int16_t prItem);
  static std::string GetDescDaconPeriodo(int16_t prItem);
  static std::string GetDescDaconQualificacao(int16_t prItem);
  static std::string GetDescDaconSitEspecial(int16_t prItem);
  static std::string GetDescDaconPadNaoAplica(int16_t prItem);
  static std::string GetDescDaconPadNaoIncidencia(int16_t prItem);
  static std::string GetDescDaconDetCredito(int16_t prItem);
  static std::string GetDescDaconTipoEntidade(int16_t prItem);
  static std::string GetDescDaconRegApu(int16_t prItem);
  static std::string GetDescTipoSituacaoEspecialDIPJ(int16_t prItem);
  static std::string GetDescTipoQualificacaoDIPJ(int16_t prItem);
  static std::string GetDescApuracaoIRPJ_CSLL(int16_t prItem);
  static std::string GetDescApliRegPreTrans(int16_t prItem);
  static std::string GetDescFormaEscrit(int16_t prItem);
  static std::string GetDescTipoPerApuracaoIRLP(int16_t prItem);
  static std::string GetDescTipoLei12_973_2014(int16_t prItem);
  static std::string GetDescTipoSituacaoPJMes(int16_t prItem);
  static std::string GetDescTipoDeclaracaoDime(int16_t prItem);
  static std::string GetTipoRegimeGIASP(int16_t prItem);
  static std::string GetDescTipoConfDamef(int16_t prItem);
  static std::string GetDescTipoFinalidadeArquivoDeSTDA(int16_t prItem);
  static std::string GetDescTipoIndicadorConteudoDeSTDA(int16_t prItem);
  static std::string GetDescAliqSEFSC(int16_t prItem);
  static std::string GetDescValorSEFSC(int16_t prItem);
  static std::string GetDescricaoApresentacaoDOT(int16_t prItem);
  static std::string GetDescricaoEnergiaDOT(int16_t prItem);
  static std::string GetDescTipoIdentificacaoNat(int16_t prItem);
  static std::string GetDescTipoFinalidade(int16_t prItem);
  static std::string GetDescTipoContatoSintegra(int16_t prItem);
  static std::string GetDescRelacionamentoReg85(int16_t prItem);
  static std::string GetDescTipoDeclaranteDmed(int16_t prItem);
  static std::string GetDescTipoExportacaoSVA(int16_t prItem);
  static std::string GetDescTipoPedidoPer(int16_t prItem);
  static std::string GetDescFormalizacaoDComp(int16_t prItem);
  static std::string GetDescricaoTipoSitDimob(int16_t prItem);
  static std::string GetDescTipoSitImob(int16_t prItem);
  static std::string GetTipoFinalidadeECredac(int16_t prItem);
  static std::string GetTipoFinalidadeECredRural(int16_t prItem);
  static std::string GetDadosLanReinfR2030_R2040(int16_t prItem);
  static std::string GetDadosTipoRepasseReinfR2030_40(int16_t prItem);
  static std::string GetDescricaoModeloReinf(int16_t prItem);
  static std::string GetTipoRelatorioReinf(int16_t prItem);
  static std::string GetDescricaoIndicadorObra(int16_t prItem);
  static std::string GetDescricaoIncidCPRB(int16_t prItem);
  static std::string GetDescEspDespTipoCompeticao(int16_t prItem);
  static std::string GetDescEspDespTipoCategoria(int16_t prItem);
  static std::string GetDescEspDespTipoReceita(int16_t prItem);
  static std::string GetTipoRelDRCST(int16_t prItem);
  static std::string GetTipoOrdRelDRCST(int16_t prItem);
  static std::string GetOrdernacaoDRCSTSP(int16_t prItem);
  static std::string GetTipoOperacaoSaidaDRCST(int16_t prItem);
  static std::string GetTipoOperacaoADRCST(int16_t prItem);
  static std::string GetDescTipoDRCST2134(int16_t prItem);
  static std::string GetTipoEmpresa1900(int16_t prItem);
  static std::string GetTipoMovimentoPlano1900(int16_t prItem);
  static std::string GetDescTipoRecISSQN(int16_t prItem);
  static std::string GetDadosISSCuritiba(int16_t prItem);
  static std::string GetTipoRecolhimentoCampinas(int16_t prItem);
  static std::string GetTipoTributacaoRecife(int16_t prItem);
  static std::string GetDescTipoTermos(int16_t prItem);
  static std::string GetDescTipoQuadro(int16_t prItem);
  static std::string GetOrdenacaoCiap(int16_t prItem);
  static std::string GetDescResponsavel(int16_t prItem);
  static std::string GetDescTipoGerGIAES(int16_t prItem);
  static std::string GetDescTipoFuncaoMapaResumo(int16_t prItem);
  static std::string GetDescRegimaApu(int16_t prItem);
  static std::string getTipoIndicadorISSFlorianopolis(int16_t prItem);
  static std::string GetEscolaridade(int16_t prItem);

  // Freight indicator, keyed by the order number BDORDEMFRETE of OKA_BASE_TTABINFRETE (1 to 14,
  // three successive layouts of the official codes), not by the values of TTipoIndFrete.
  static std::string GetDescIndicadorFrete(int16_t prItem);
  // Ticket kinds of a sports event (no enumeration of their own).
  static std::string GetDescEspDespTipoIngresso(int16_t prItem);
};

// Filters of the PIS/COFINS credit-base tables by the screen that asks.
class TNaturezaBCCredito {
public:
  // The condition limiting the codes of prTable ("OKA_BASE_TNATBCPISCOFINS" or
  // "OKA_BASE_TAB_BC_CRED") to those the screen prOwner may use, prefixed by " and " (prAnd) or
  // " where "; empty for another table, no owner or a screen without a list.
  static std::string GetWhereSQL(const std::string& prTable, const TComponent* prOwner, const std::string& prApel,
                                 bool prAnd);
};

}  // namespace escrita
