#include "ui/controls/uComboBox_YK.h"

#include <initializer_list>

#include "core/uUtil_YK.h"
#include "core/uYKTypesInfo.h"
#include "platform/rtl/StringList.h"

namespace escrita {

void TComboBox_YK::Itens(std::initializer_list<const char*> prItens) {
  Items()->Clear();
  for (const char* i : prItens) Items()->Add(i);
}

void TComboBox_YK::SetTipoComboBox(TTypeComboBox_YK prTipo) {
  FTipoComboBox = prTipo;
  switch (prTipo) {
    case tb_Nenhum_Combo_YK:
      Items()->Clear();
      SetText("");
      break;
    case tbEmitente:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoEmitente>());
      break;
    case tbCondicoesPgto:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoCondicoesPgto>());
      break;
    case tbFiltroCondicoesPgto:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoFiltroCondicoesPgto>());
      break;
    case tbTipoSubTributaria:
      Itens({"Petróleo", "Energia", "Outros"});
      break;
    case tbOrigemConf:
      Itens({"1", "2", "3", "4", "11", "12", "13", "14", "90"});
      break;
    case tbCIFFOB:
      Itens({"1 - CIF", "2 - FOB"});
      break;
    case tbTipoLanc:
      Itens({"Emitidos", "Recebidos"});
      break;
    case tbIndicadorFrete:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoIndFrete>());
      break;
    case tbOrigemProcesso:  // no list: the items stay as they are
      break;
    case tbTipoLigacao:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoLigacao>());
      break;
    case tbModeloDocumentoArrecadacao:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoModeloDocArrecadacao>());
      break;
    case tbTipoAssinante:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoAssinante>());
      break;
    case tbTipoTransporte:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoTransporte>());
      break;
    case tbEmitenteTitulo:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoEmitenteTitulo>());
      break;
    case tbTipoMaqMRC:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoMaqMRC>());
      break;
    case tbFinalidadeArquivoSped:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoFinalidadeArquivoSped>());
      break;
    case tbPerfilSped:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoPerfilSped>());
      break;
    case tbAtividadeSped:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoAtividadeSped>());
      break;
    case tbDeclaranteDmed:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDeclaranteDmed>());
      break;
    case tbPeriodoApuracaoIPISped:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoPerApuIPI>());
      break;
    case tbMovFisica:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoMovFisica>());
      break;
    case tbTipoINDMED:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoINDMED>());
      break;
    case tbTipoProduto:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoProduto>());
      break;
    case tbTipoReceitaC510:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoReceitaC510>());
      break;
    case tbTipoReceitaD510:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoReceitaD510>());
      break;
    case tbTipoDocumentoImp:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDocumentoImp>());
      break;
    case tbIndFrete:  // no list: the items stay as they are
      break;
    case tbTipoCTE:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoCTE>());
      break;
    case tbTipoIndFreteRed:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoIndFreteRed>());
      break;
    case tbIndicadorOrigemProcesso:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoIndicadorOrigemProcesso>());
      break;
    case tbTipoParticipante:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoParticipante>());
      break;
    case tbIndOrigem:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoIndOrigem>());
      break;
    case tbTipoLancamentoYK:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoLancamentoYK>());
      break;
    case tbTipoDeclaracaoDime:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDeclaracaoDime>());
      break;
    case tbTipoPerApuracaoIRLP:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoPerApuracaoIRLP>());
      break;
    case tbTipoExportacaoSVA:
      TPreencheCombosYK::combo(this, TypeInfo<TTTipoExportacaoSVA>());
      break;
    case tbTipoLancExp:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoLancExp>());
      break;
    case tbTipoTotalIPI:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoTotalIPI>());
      break;
    case tbTipoPerApuQuinzena:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoPerApuQuinzena>());
      break;
    case tbTipoPerApuDecendial:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoPerApuDecendial>());
      break;
    case tbTipoSitEspDIPJ:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoSitEspDIPJ>());
      break;
    case tbTipoQualifDIPJ:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoQualifDIPJ>());
      break;
    case tbTipoApurIRPJ_CSLL:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoApurIRPJ_CSLL>());
      break;
    case tbTipoRegEspST:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoRegEspST>());
      break;
    case tbConfDacon:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoConfDACON>());
      break;
    case tbTipoModFrete:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoModFrete>());
      break;
    case tbDaconPeriodo:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDaconPeriodo>());
      break;
    case tbDaconQualificacao:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDaconQualificacao>());
      break;
    case tbDaconSitEspecial:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDaconSitEspecial>());
      break;
    case tbDaconDesenquadramento:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDaconPadNaoAplica>());
      break;
    case tbDaconTipoEntidade:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDaconEntidade>());
      break;
    case tbDaconInclusaoSimples:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDaconPadNaoAplica>());
      break;
    case tbDaconRegApu:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDaconRegApu>());
      break;
    case tbDaconApuracaocredito:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDaconPadNaoIncidencia>());
      break;
    case tbDaconApuracaoContrib:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDaconPadNaoIncidencia>());
      break;
    case tbDaconApuracaoProContrib:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDaconPadNaoIncidencia>());
      break;
    case tbSituacaoPJMes:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoSituacaoPJMes>());
      break;
    case tbDaconApuracaoST:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDaconPadNaoIncidencia>());
      break;
    case tbDaconApuracaoProSt:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDaconPadNaoIncidencia>());
      break;
    case tbDaconDetCredito:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDaconEntidade>());
      break;
    case tbTipoRegimeGIASP:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoRegimeGIASP>());
      break;
    case tbTipoOrigemIpiE530:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoOrigemAjuIPIE530>());
      break;
    case tbTipoMedidorBomba:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoMedidorBomba>());
      break;
    case tbTipoQuadro:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoQuadro>());
      break;
    case tbTipoFinalidade:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoFinalidade>());
      break;
    case tbTipoIdentificacaoNat:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoIdentificacaoNat>());
      break;
    case tbTipoLancExportar:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoLancExportar>());
      break;
    case tbTipoContatoSintegra:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoContatoSintegra>());
      break;
    case tbRelacionamentoReg85:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoRelacionamentoREG85>());
      break;
    case tbTipoDocExp:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDocExp>());
      break;
    case tbNatExp:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoNatExp>());
      break;
    case tbTipoTermos:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoTermos>());
      break;
    case tbTipoLancTroca:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoLancTroca>());
      break;
    case tbPISCOFINS_INCTRIB:
      TPreencheCombosYK::combo(this, TypeInfo<TPISCOFINS_INCTRIB>());
      break;
    case tbPISCOFINS_METODOAPRO:
      TPreencheCombosYK::combo(this, TypeInfo<TPISCOFINS_METODOAPRO>());
      break;
    case tbPISCOFINS_TPCONTAPU:
      TPreencheCombosYK::combo(this, TypeInfo<TPISCOFINS_TPCONTAPU>());
      break;
    case tbConfDamef:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoConfDamef>());
      break;
    case tbTipoLancExp_BHISS:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoLancExp_BHISS>());
      break;
    case tbTipoDeclaracao:
      Itens({"0 - Original", "1 - Retificadora"});
      break;
    case tbDCTFSituacao:
      Itens({"00 - Normal", "01 - Extinção", "02 - Fusão", "03 - Incorporação/ Incorporada", "04 - Incorporação/ Incorporadora", "05 - Cisão Total", "06 - Cisão Parcial"});
      break;
    case tbSpedMotivoInventario:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoSpedMovimentoInventario>());
      break;
    case tbTipoApliRegPreTrans:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoApliRegPreTrans>());
      break;
    case tbTipoFormaEscrit:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoFormaEscrit>());
      break;
    case tbTipoLeiauteImpSerSP:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoLeiauteImportacaoSerSP>());
      break;
    case tbTipoEntradaSaida:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoEntradaSaida>());
      break;
    case tbTipoRecISSQN:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoRecISSQN>());
      break;
    case tbTipoGiaESGer:
      TPreencheCombosYK::combo(this, TypeInfo<enlace::TTipoGiaESGer>());
      break;
    case tbExpSpedICMS:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoExpSpedICMS>());
      break;
    case tbRelMapaResumoFuncao:
      TPreencheCombosYK::combo(this, TypeInfo<enlace::TTipoMapaResumoFuncao>());
      break;
    case tbLei12_973_2014:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoLei12_973_2014>());
      break;
    case tbSatTipoOperacao:
      TPreencheCombosYK::combo(this, TypeInfo<TSatTipoOperacao>());
      break;
    case tbSatSituacaoNota:
      TPreencheCombosYK::combo(this, TypeInfo<TSatSituacaoNota>());
      break;
    case tbSatTipoIdentificacao:
      TPreencheCombosYK::combo(this, TypeInfo<TSatTipoIdentificacao>());
      break;
    case tbTipoRecolhimentoCampinas:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoRecolhimentoCampinas>());
      break;
    case tbOrdenarRelCiap:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoOrdernacaoCiap>());
      break;
    case tbFinalidadeArquivoDeSTDA:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoFinalidadeArquivoDeSTDA>());
      break;
    case tbIndicadorConteudoDeSTDA:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoIndicadorConteudoDeSTDA>());
      break;
    case tbTipoAcaoLancTroca:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoLancAcoesTroca>());
      break;
    case tbTipoContaDuplicata:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoContaDuplicata>());
      break;
    case tbTipoResponsavel:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoResponsavel>());
      break;
    case tbIndTipoOp:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoIndTipoOp>());
      break;
    case tbFiltroProd:
      Itens({"", "Lançamentos COM produtos", "Lançamentos SEM produtos"});
      break;
    case tbArquivosIntIcms115:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoArquivoIcms115>());
      break;
    case tbSitImob:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoSitImob>());
      break;
    case tbRespRetencaoST:
      TPreencheCombosYK::combo(this, TypeInfo<TTRespRetencaoST>());
      break;
    case tbOrigemCredito:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoOrigemCredito>());
      break;
    case tbNatReceita:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoNatReceita>());
      break;
    case tbTipoEntSaiSer:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoEntSaiSer>());
      break;
    case tbIndicadorObra:
      TPreencheCombosYK::combo(this, TypeInfo<TTIndicadorObra>());
      break;
    case tbIncidCPRB:
      TPreencheCombosYK::combo(this, TypeInfo<TTIncidCPRB>());
      break;
    case tbSitDimob:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoSitDimob>());
      break;
    case tbInfCompSped:
      TPreencheCombosYK::combo(this, TypeInfo<TTInfCompSped>());
      break;
    case tbApresDOT:
      TPreencheCombosYK::combo(this, TypeInfo<TTApresDOT>());
      break;
    case tbEnergiaDOT:
      TPreencheCombosYK::combo(this, TypeInfo<TTEnergiaDOT>());
      break;
    case tbDadosISSCuritiba:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDadosISSCuritiba>());
      break;
    case tbLanReinfR2030_R2040:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoLanReinfR2030_R2040>());
      break;
    case tbTipoRepasseReinfR2030_40:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoRepasseReinfR2030_40>());
      break;
    case tbModeloRelatorioReinf:
      TPreencheCombosYK::combo(this, TypeInfo<TModeloRelatorioReinf>());
      break;
    case tbTipoRelatorioReinf:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoRelatorioReinf>());
      break;
    case tbTipoTributacaoRecife:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoTributacaoRecife>());
      break;
    case tbTipoFinalidadeECredac:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoFinalidadeECredac>());
      break;
    case tbTipoFinalidadeECredRural:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoFinalidadeECredRural>());
      break;
    case tbTipoPedidoPer:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoPedidoPer>());
      break;
    case tbFormalizacaoDComp:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoFormalizacaoDComp>());
      break;
    case tbTipoConsumidorFinal:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoConsumidorFinal>());
      break;
    case tbTipoEmpresa1900:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoEmpresa1900>());
      break;
    case tbTipoValorAjuste1900:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoValorAjuste1900>());
      break;
    case tbTipoMovimentoPlano1900:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoMovimentoPlano1900>());
      break;
    case tbDataParcelamentoEntrada:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDataParcEntrada>());
      break;
    case tbDataParcelamentoSaida:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDataParcSaida>());
      break;
    case tbDataParcelamentoServico:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDataParcServico>());
      break;
    case tbTipoRelDRCST:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoRelDRCST>());
      break;
    case tbTipoOrdRelDRCST:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoOrdRelDRCST>());
      break;
    case tbTipoOperacaoSaidaDRCST:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoOperacaoSaidaDRCST>());
      break;
    case tbPercentualAliqInterna:
      TPreencheCombosYK::combo(this, TypeInfo<TPercentualAliqInterna>());
      break;
    case tbPercentualAliqInterEstadual:
      TPreencheCombosYK::combo(this, TypeInfo<TPercentualAliqInterEstadual>());
      break;
    case tbDocumentArrecadacao:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDocumentArrecadacao>());
      break;
    case tbVinculoParticipante:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoVinculoParticipante>());
      break;
    case tbLancarEm:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoLancarEm>());
      break;
    case tbAliqSEFSC:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoAliqSEFSC>());
      break;
    case tbValorSEFSC:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoValorSEFSC>());
      break;
    case tbTipoCreditoFiscal:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoCreditoFiscal>());
      break;
    case tbTipoICMS:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoICMS>());
      break;
    case tbDRCST2134:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDRCST2134>());
      break;
    case tbTipoOrdRelDRCSTSP:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoOrdRelDRCSTSP>());
      break;
    case tbTipoOperacaoADRCST:
      TPreencheCombosYK::combo(this, TypeInfo<TTTipoOperacaoADRCST>());
      break;
    case tbEscolaridade:
      TPreencheCombosYK::combo(this, TypeInfo<enlace::TTipoEscolaridade>());
      break;
    case tbTipoDebCredAmbos:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDebCredAmbos>());
      break;
    case tbTipoLancAcaoAjuste:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoLancAcaoAjuste>());
      break;
    case TbTipoUnidadeMedida:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoUnidadeMedida>());
      break;
    case tbFinalidadeD500:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoFinalidadeD500>());
      break;
    case tbFaturamentoD500:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoFaturamentoD500>());
      break;
    case tbPagamentoD500:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoPagamentoD500>());
      break;
    case tbModeloD500:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoModeloD500>());
      break;
    default:
      break;
  }
}

}  // namespace escrita
