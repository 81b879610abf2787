#pragma once
// Shared vocabulary of the module: the enumerations every manager, control, importer and
// exporter takes. Ordinals are stored in the database and compared in SQL: never reorder or
// insert values. The captions a user sees are in TPreencheCombosYK (uUtil_YK.h).

namespace escrita {

// ---- Entry kinds

// Kind of a fiscal operation: selects the header, item and installment tables and the rules the
// managers apply.
enum TTipoLancamentoYK : int {
  tlEntrada,  // 0
  tlSaida,  // 1
  tlServicoEmitido,  // 2
  tlServicoRecebido,  // 3
  tlDemDocOpAqui,  // 4
  tlDemDocOpRec,  // 5
  tlPagamento,  // 6
  tlRecebimento,  // 7
};

// Goods-or-service kind of a list or report filter.
enum TTipoEntSaiSer : int { tesEnt, tesSai, tesSerEmi, tesSerRec };

// Direction of a goods operation.
enum TTipoEntradaSaida : int { tesEntrada, tesSaida };

// Kind of entry moved by the transfer of entries between companies.
enum TTipoTransLanc : int { ttEntrada, ttSaida, ttServico };

// Direction of an imported transport note (incoming, outgoing, none).
enum TTipoImpNota : int { tnEntrada, tnSaida, tnNenhum };

// Service kind: issued or taken.
enum TTipoLancSer : int { tlEmitidos, tlRecebido };

// Which services an export takes.
enum TTipoLancExp : int { txAmbos, txEmitidos, txRecebidos };

// The municipal ISS system a city is linked to, for the import of its service notes and for the
// export of its declarations (0: no link). Codes of the city links above the last value (60, 61) are
// kept as plain numbers.
enum TTipoVinculoCidadeISS : int {
  tvcNenhum,  // 0
  tvcGISSONLINE,  // 1
  tvcSEFINNET,  // 2
  tvcBetha,  // 3
  tvcGinfes,  // 4
  tvcE_ISS,  // 5
  tvcIPM,  // 6
  tvcNFS_e_SP,  // 7
  tvcNFS_e_Taubate,  // 8
  tvcNota_Blu,  // 9
  tvcAbrasf,  // 10
  tvcDEISS,  // 11
  tvcBHISS,  // 12
  tvcDMSItajaiISS,  // 13
  tvcNF_EM_JOINVILLE,  // 14
  tvcGefisco,  // 15
  tvcGovDigital,  // 16
  tvcSimplIss,  // 17
  tvcDIR,  // 18
  tvcThema,  // 19
  tvc4R_Sistemas,  // 20
  tvcLeiaute_proprio,  // 21
  tvcBauhaus,  // 22
  tvcConam,  // 23
  tvcDSFNet,  // 24
  tvcPrescon,  // 25
  tvcSIGISSWeb,  // 26
  tvcMontenegro,  // 27
  tvcMeuISSBauhaus,  // 28
  tvcDSSNatal,  // 29
  tvcISSParnamirim,  // 30
  tvcISSSaoPaulo,  // 31
  tvcISSRecife,  // 32
  tvcISSNFTSV_RJ,  // 33
  tvcDMSTe,  // 34
  tvcSpeedGov,  // 35
  tvcDSF,  // 36
};

// Which services the Belo Horizonte ISS export takes.
enum TTipoLancExp_BHISS : int { tleBHAmbos, tleBHEmitidos, tleBHRecebidos, tleBHDeducao };

// Which goods entries an export takes.
enum TTipoLancExportar : int { tlAmbos, tlEntradas, tlSaidas };

// Which entries a global replacement or an action plan reaches.
enum TTipoLancTroca : int {
  tltAmbos,  // 0
  tltEntradas,  // 1
  tltSaidas,  // 2
  tltRedZ,  // 3
  tltServicos,  // 4
  tltServEmi,  // 5
  tltServRec,  // 6
};

// Taxes an action plan acts on; the numbers are stored (BDCODTPIMP of the plan child tables).
enum TImpostoTroca : int {
  tiICMS = 1,
  tiICMSST = 2,
  tiIPI = 3,
  tiPIS = 4,
  tiCofins = 5,
  tiICMSC197 = 6,
  tiRETPIS = 7,
  tiRETCOFINS = 8,
  tiRETCSLL = 9,
  tiRETIRRF = 10,
  tiRETINSS = 11,
  tiISS = 12,
  tiRetISS = 13,
  tiICMSSTRetido = 14,
  tiICMSEfetivo = 15,
  tiFCPOP = 16,
  tiCSLL = 17,
  tiIRRF = 18,
  tiICMSD197 = 19,
  tiICMSC597 = 20,
  tiICMSMonofasico = 21,
};

// Check boxes of the period run that enable a family of a plan row's actions.
enum TCamposCheckFiltro : int {
  tccfLancamento,
  tccfICMS,
  tccfICMSST,
  tccfIPI,
  tccfPIS,
  tccfCofins,
  tccfISS,
  tccfSpedC195C197,
  tccfSpedD195D197,
  tccfSpedC595C597,
  tccfFunrural,
  tccfICMSSTRet,
  tccfICMSEfetivo,
  tccfICMSMonofasico,
};

// Entry kind a replacement row applies to, with a first value for none and Redução Z as the last
// kind.
enum TTipoLancamentoYKTroca : int {
  tltNenhum,  // 0
  tltEntrada,  // 1
  tltSaida,  // 2
  tltServicoEmitido,  // 3
  tltServicoRecebido,  // 4
  tltDemDocOpAqui,  // 5
  tltDemDocOpRec,  // 6
  tltReducaoZ,  // 7
};

// Direction an adjustment action applies to.
enum TTipoLancAcaoAjuste : int { tlaaAmbos, tlaaEntradas, tlaaSaidas };

// Kind of entry an action of a plan acts on.
enum TTipoLancAcoesTroca : int { tlLancSaida, tlLancRedZ };

// Which documents an import takes.
enum TTDadosImportar : int { tdiAmbos, tdiEntrada, tdiSaida };

// Movement whose document models a model combo box offers.
enum TTipoMovComboBoxModelo : int { tmNenhum, tmEntrada, tmSaida, tmServico };

// Which natures of operation a list offers (incoming, outgoing, outgoing services, all).
enum TTipoNatureza : int { NatEntradas, NatSaidas, NatSaidasServicos, NatTodas };

// ---- Lookup and edit controls

// Kind of field a field container binds a control to (integer search, string search, mask search,
// none, date search, reference search, mask, nature-of-operation mask, model combo, species,
// series, nickname, fixed combo, classification).
enum TLinkTypeYK : int {
  ltIntegerSearchYK,  // 0
  ltStringSearchYK,  // 1
  ltMaskSearchYK,  // 2
  ltNenhumYK,  // 3
  ltDateSearchYK,  // 4
  ltReferenciaSearchYK,  // 5
  ltMaskYK,  // 6
  ltMask_NatOp,  // 7
  ltCombo_Modelo,  // 8
  ltEspecie,  // 9
  ltSerie,  // 10
  ltApelido_YK,  // 11
  ltComboBox_YK,  // 12
  ltClassificacaoYK,  // 13
};

// Link kinds of each state (by its two-letter code); only Santa Catarina has more than none.
enum TLinkTypeYK_AC : int { ltNenhumYK_AC };
enum TLinkTypeYK_AL : int { ltNenhumYK_AL };
enum TLinkTypeYK_AM : int { ltNenhumYK_AM };
enum TLinkTypeYK_AP : int { ltNenhumYK_AP };
enum TLinkTypeYK_BA : int { ltNenhumYK_BA };
enum TLinkTypeYK_CE : int { ltNenhumYK_CE };
enum TLinkTypeYK_DF : int { ltNenhumYK_DF };
enum TLinkTypeYK_ES : int { ltNenhumYK_ES };
enum TLinkTypeYK_GO : int { ltNenhumYK_GO };
enum TLinkTypeYK_MA : int { ltNenhumYK_MA };
enum TLinkTypeYK_MG : int { ltNenhumYK_MG };
enum TLinkTypeYK_MS : int { ltNenhumYK_MS };
enum TLinkTypeYK_MT : int { ltNenhumYK_MT };
enum TLinkTypeYK_PA : int { ltNenhumYK_PA };
enum TLinkTypeYK_PB : int { ltNenhumYK_PB };
enum TLinkTypeYK_PE : int { ltNenhumYK_PE };
enum TLinkTypeYK_PI : int { ltNenhumYK_PI };
enum TLinkTypeYK_PR : int { ltNenhumYK_PR };
enum TLinkTypeYK_RJ : int { ltNenhumYK_RJ };
enum TLinkTypeYK_RN : int { ltNenhumYK_RN };
enum TLinkTypeYK_RO : int { ltNenhumYK_RO };
enum TLinkTypeYK_RR : int { ltNenhumYK_RR };
enum TLinkTypeYK_RS : int { ltNenhumYK_RS };
enum TLinkTypeYK_SC : int { ltNenhumYK_SC, ltTipoCreditoPresumido, ltTipoOutrosCreditos };
enum TLinkTypeYK_SE : int { ltNenhumYK_SE };
enum TLinkTypeYK_SP : int { ltNenhumYK_SP };
enum TLinkTypeYK_TO : int { ltNenhumYK_TO };

// Registry or movement table a code-search edit looks codes up in; tcNenhum_Codigo means no
// registry.
enum TTypeCodeYK : int {
  tcNenhum_Codigo,  // 0
  tcGrafica,  // 1
  tcProdPauta,  // 2
  tcNBM,  // 3
  tcDIFB_TIPI,  // 4
  tcObservacao,  // 5
  tcReducaoBCIcms,  // 6
  tcLancamentoOutrasReceitas,  // 7
  tcClasseVencimento,  // 8
  tcConfIPI,  // 9
  tcConfIPIQuadro,  // 10
  tcConfIPICampo,  // 11
  tcConfIRLP,  // 12
  tcConfIRLPQuadro,  // 13
  tcConfIRLPCampo,  // 14
  tcConfDIME,  // 15
  tcConfDIMEQuadro,  // 16
  tcConfDIMECampo,  // 17
  tcConfDIMECampoQ12,  // 18
  tcConfDIMECampoQ46,  // 19
  tcProdutos,  // 20
  tcConfCIAP,  // 21
  tcConfCIAPQuadro,  // 22
  tcConfCIAPCampo,  // 23
  tcConfICMSSPED,  // 24
  tcConfICMSSPEDQuadro,  // 25
  tcConfICMSSPEDCampo,  // 26
  tcConfDACON,  // 27
  tcConfDACONQuadro,  // 28
  tcConfDACONQuadro1424,  // 29
  tcConfDACONCampo,  // 30
  tcConfDACONF1424,  // 31
  tcCST,  // 32
  tcCFPS,  // 33
  tcMovimentoEntrada,  // 34
  tcMovimentoSaida,  // 35
  tcMovimentoServico,  // 36
  tcMovimentoEntradaItens,  // 37
  tcMovimentoSaidaItens,  // 38
  tcMovimentoServicoItens,  // 39
  tcCTRSaida,  // 40
  tcInfCom,  // 41
  tcCADOREC,  // 42
  tcCODCTA,  // 43
  tcMOVINFCOM,  // 44
  tcMovProRef,  // 45
  tcGrupoTensao,  // 46
  tcContaEneAguaGas,  // 47
  tcMovF111,  // 48
  tcDocARef,  // 49
  tcMovSaiLocCol,  // 50
  tcTipoSerTF,  // 51
  tcMovDocFRef,  // 52
  tcMovTerminalFaturado,  // 53
  tcMovCupRef,  // 54
  tcMaqMRC,  // 55
  tcLanC590,  // 56
  tcMovProduto,  // 57
  tcComplConD120,  // 58
  tcOpMedC173,  // 59
  tcLanObsC195,  // 60
  tcTabClassEneTel,  // 61
  tcTabCodAjuste,  // 62
  tcLanCodAjuC197,  // 63
  tcMovEntOpImp,  // 64
  tcLanReducaoZ,  // 65
  tcLanDocECF,  // 66
  tcTabSeloIPI,  // 67
  tcTabClasseIPI,  // 68
  tcTabTipoTran,  // 69
  tcLanItensServTransp,  // 70
  tcLanItemDocECF,  // 71
  tcLanRedZC490,  // 72
  tcLanD160CargaTrans,  // 73
  tcLanD162DocFis,  // 74
  tcTabCodPos,  // 75
  tcLanInventario,  // 76
  tcLanAJUICMSE111,  // 77
  tcLanAJUICMSSTE220,  // 78
  tcLanAJUICMSSTE311,  // 79
  tcLanAJUICMSSTE316,  // 80
  tcTabAjusteICMS,  // 81
  tcTabAjusteICMSST,  // 82
  tcLanAJUICMSE112,  // 83
  tcLanAJUICMSSTE230,  // 84
  tcLanAJUICMSSTE312,  // 85
  tcLanAJUICMSE113,  // 86
  tcLanAJUICMSSTE240,  // 87
  tcLanAJUICMSSTE313,  // 88
  tcLanAJUICMSE115,  // 89
  tcLanAJUICMSE116,  // 90
  tcLanAJUICMSSTE250,  // 91
  tcTabCodICMSRec,  // 92
  tcLanDIMEGERREGESP,  // 93
  tcTabOrigRegEsp,  // 94
  tcLanOcorrenciasDCIP,  // 95
  tcTabOrigPagtoImp,  // 96
  tcTabItemDebEsp,  // 97
  tcLanDIMEGERDEBESP,  // 98
  tcLanDIMEGERPAGTOIMP,  // 99
  tcTabelaDocumentosFiscais,  // 100
  tcTabDocFisC113,  // 101
  tcTabDocFisC114,  // 102
  tcTabDocFisC460,  // 103
  tcConfSimplesNacionalQuadros,  // 104
  tcTabAtividadesSimplesNacional,  // 105
  tcConfSimplesNacional,  // 106
  tcTabSimplesNacForm,  // 107
  tcTabSimplesFaixaComercio,  // 108
  tcTabSimplesFaixaIndustria,  // 109
  tcTabSimplesFaixaServicoIII,  // 110
  tcTabSimplesFaixaServicoIV,  // 111
  tcConfAtivoForm,  // 112
  tcTabLocPreSer,  // 113
  tcTipoSitEspDIPJ,  // 114
  tcTipoQualifDIPJ,  // 115
  tcTipoApurIRPJ_CSLL,  // 116
  tcTipoRegEspST,  // 117
  tcEstimativaFixa,  // 118
  tcConfGIASP,  // 119
  tcConfGIASPQuadro,  // 120
  tcConfGIASPCampo,  // 121
  tcVincTotGIASP,  // 122
  tcVincTotDimeSC,  // 123
  tcVincTotPis,  // 124
  tcVincTotCofins,  // 125
  tcConfGIAES,  // 126
  tcConfGIAESQuadro,  // 127
  tcConfGIAESCampo,  // 128
  tcVincTotGIAES,  // 129
  tcVincTotIPI,  // 130
  tcVincTotIRLP,  // 131
  tcConfGIAMG,  // 132
  tcConfGIAMGQuadro,  // 133
  tcConfGIAMGCampo,  // 134
  tcVincTotGIAMG,  // 135
  tcCadBaseSimplesNacional,  // 136
  tcCadImpostoBaseSN,  // 137
  tcConfGIAMS,  // 138
  tcConfGIAMSQuadro,  // 139
  tcConfGIAMSCampo,  // 140
  tcVincTotGIAMS,  // 141
  tcLanBaseSNEntrada,  // 142
  tcLanBaseSNSaida,  // 143
  tcLanBaseSNServico,  // 144
  tcConfGIAMT,  // 145
  tcConfGIAMTQuadro,  // 146
  tcConfGIAMTCampo,  // 147
  tcVincTotGIAMT,  // 148
  tcTabRedICMS,  // 149
  tcTabRedICMSFaixas,  // 150
  tcConfGIAPR,  // 151
  tcConfGIAPRQuadro,  // 152
  tcConfGIAPRCampo,  // 153
  tcVincTotGIAPR,  // 154
  tcTabRedISS,  // 155
  tcTabRedISSFaixas,  // 156
  tcConfBaseSNNat,  // 157
  tcConfGIARJ,  // 158
  tcConfGIARJQuadro,  // 159
  tcConfGIARJCampo,  // 160
  tcVincTotGIARJ,  // 161
  tcConfGIARN,  // 162
  tcConfGIARNQuadro,  // 163
  tcConfGIARNCampo,  // 164
  tcVincTotGIARN,  // 165
  tcConfGIARS,  // 166
  tcConfGIARSQuadro,  // 167
  tcConfGIARSCampo,  // 168
  tcVincTotGIARS,  // 169
  tcConfGIARO,  // 170
  tcConfGIAROQuadro,  // 171
  tcConfGIAROCampo,  // 172
  tcVincTotGIARO,  // 173
  tcTabTipoDisp,  // 174
  tcMOVTALONSAI,  // 175
  tcMOVTALONSER,  // 176
  tcConfDASN,  // 177
  tcConfDASNQuadro,  // 178
  tcConfDASNCampo,  // 179
  tcSaldoSN,  // 180
  tcFicha1323ADacon,  // 181
  tcConfBaseSNATVM,  // 182
  tcFatorR,  // 183
  tcValFatorR,  // 184
  tcTabSNSerV,  // 185
  tcTabComissoesCid,  // 186
  tcTabComissoesCidFaixa,  // 187
  tcConfSimplesNacionalAnexoV,  // 188
  tcLanOutCredCIAP,  // 189
  tcConfBaseSNLanSer,  // 190
  tcConfIntDacon,  // 191
  tcLanOcorrenciasGIASP,  // 192
  tcListaOcoGIASP,  // 193
  tcListaOcoEntGIASP,  // 194
  tcListaOcoSaiGIASP,  // 195
  tcLanOcorrenciasGIAES,  // 196
  tcAtivoLancEnt,  // 197
  tcAtivoLancSai,  // 198
  tcAjusteIPIE530,  // 199
  tcLanAjusteIPIE530,  // 200
  tcCadTanques,  // 201
  tcCadBombas,  // 202
  tcCadBicos,  // 203
  tcCadLacres,  // 204
  tcCFPSLan,  // 205
  tcCSTLan,  // 206
  tcLanCombustivelTanque,  // 207
  tcLanCombustivelVolVendas,  // 208
  tcLanAjustesISSFloripa,  // 209
  tcLanOpeCartao,  // 210
  tcTipoMercadoria,  // 211
  tcLanCAT44,  // 212
  tcConfIRLPTipoQuadro,  // 213
  tcConfDOTTipoQuadro,  // 214
  tcConfIPITipoQuadro,  // 215
  tcConfCofinsTipoQuadro,  // 216
  tcConfPisTipoQuadro,  // 217
  tcConfCIAPTipoQuadro,  // 218
  tcConfICMSSPEDTipoQuadro,  // 219
  tcConfDACONTipoQuadro,  // 220
  tcConfDASNTipoQuadro,  // 221
  tcConfDIMETipoQuadro,  // 222
  tcConfGIASPTipoQuadro,  // 223
  tcConfBaseLanSNNat,  // 224
  tcLancComunicacaoTelecomu,  // 225
  tcCargaTransportadaSintegra,  // 226
  tcTIPODOCCARGA,  // 227
  tcLanRedZC425,  // 228
  tcTTABTOTPAR,  // 229
  tcTipoOPDemDoc,  // 230
  tcNatBCCredDemDoc,  // 231
  tcOrigCredDemDoc,  // 232
  tcLancDemDoc,  // 233
  tcLancA110,  // 234
  tcLancA170,  // 235
  tcSintegraRg85,  // 236
  tcLanRedZDSped,  // 237
  tcRateioVistaDebito,  // 238
  tcRateioVistaCredito,  // 239
  tcRateioPrazoDebito,  // 240
  tcRateioPrazoCredito,  // 241
  tcMovProdutoEntrada,  // 242
  tcClasseSerD500,  // 243
  tcNatBCPISCOFINS,  // 244
  tcLanD590,  // 245
  tcNatRec,  // 246
  tcLanRedZ60I,  // 247
  tcLanRedZC425Aliq,  // 248
  tcLanInfExp,  // 249
  tcLanInfExp1105,  // 250
  tcLanInfExp1110,  // 251
  tcMovimentoSaidaExp,  // 252
  tcMovimentoEntradaExp,  // 253
  tcAcoesPlanosTroca,  // 254
  tcCredPre,  // 255
  tcLanC190,  // 256
  tcISSIPM,  // 257
  tcConfBLOCOPQuadro,  // 258
  tcConfBLOCOPTipoQuadro,  // 259
  tcConfBLOCOPFormula,  // 260
  tcLancamentoAjusteEFD,  // 261
  tcLancExclusaoAjusteEFD,  // 262
  tcLancA120,  // 263
  tcConfIntPISCOFINS,  // 264
  tcIND_NAT_RET,  // 265
  tcConfGIAMGTipoQuadro,  // 266
  tcConfGIAESTipoQuadro,  // 267
  tcConfDAMEFTipoQuadro,  // 268
  tcConfGIAMGIXCampo,  // 269
  tcConfDAMEF,  // 270
  tcConfDAMEFQuadro,  // 271
  tcConfDAMEFCampo,  // 272
  tcTabMotOcoGIAMG,  // 273
  tcLanOcorrenciasGIAMG,  // 274
  tcLanOcorrencias070GIAMG,  // 275
  tcLanOcorrencias090GIAMG,  // 276
  tcLanOcorrencias095GIAMG,  // 277
  tcLanMovSerRegD,  // 278
  tcConfIntDCTF,  // 279
  tcLanMVA,  // 280
  tcLanPMPF,  // 281
  tcCadTipoDemDoc,  // 282
  tcLanSTDAPIEnt,  // 283
  tcLanSTDAPISai,  // 284
  tcCFOP,  // 285
  tcLanOcoDebCreMG,  // 286
  tcCFOPSaida,  // 287
  tcCFOPEntrada,  // 288
  tcConfIntRetencao,  // 289
  tcChaveNumeroFuncionariosDIME,  // 290
  tcLancF500,  // 291
  tcLanBemVincEnt,  // 292
  tcLanBemVincSai,  // 293
  tcTipoApliRegPreTrans,  // 294
  tcTipoFormaEscrit,  // 295
  tcLancF500REDZ,  // 296
  tcGravaTrocaGlobalEnt,  // 297
  tcGravaTrocaGlobalSai,  // 298
  tcGravaTrocaGlobalSer,  // 299
  tcGravaTrocaGlobalDemDoc,  // 300
  tcStatusLanF100,  // 301
  tcStatusLanEnt,  // 302
  tcStatusLanExp,  // 303
  tcStatusLanInv,  // 304
  tcStatusLanSai,  // 305
  tcStatusLanSer,  // 306
  tcStatusLanRedZ,  // 307
  tcGravaRelatorioConfNotas,  // 308
  tcAcoesPlanosTrocaCFOP,  // 309
  tcLanCompensacaoRetencoes,  // 310
  tcConfExpSpedICMS,  // 311
  tcUFGiaImplementada,  // 312
  tcConfGIAPRTipoQuadro,  // 313
  tcConfGIAROTipoQuadro,  // 314
  tcLanOcorrenciasGIAPR,  // 315
  tcLanObsD195,  // 316
  tcLanCodAjuD197,  // 317
  tcLanOcorrenciasGIARO,  // 318
  tcLancISSMatBetha,  // 319
  tcLanMovFinanceira,  // 320
  tcLanMovFinanceiraItem,  // 321
  tcMovFinCodDet,  // 322
  tcIndOrigemProcRef,  // 323
  tcProRefI199,  // 324
  tcProRefI299,  // 325
  tcProRefI399,  // 326
  tcProRefI300,  // 327
  tcProRefI1991010,  // 328
  tcProRefI2991010,  // 329
  tcProRefI3991010,  // 330
  tcLimiteUFSN,  // 331
  tcGravaTrocaGlobalREDZ,  // 332
  tcSNLancamentoCred,  // 333
  tcSNLancamentoDeb,  // 334
  tcISSCABIPM,  // 335
  tcRequerimentoLivro,  // 336
  tcRequerimentoLivroItens,  // 337
  tcTabSimplesFaixaServicoVI,  // 338
  tcLancSpedICMSConf1400,  // 339
  tcCodItem1400,  // 340
  tcMovValAgre1400,  // 341
  tcTabDinSpedECF,  // 342
  tcEtqEscrituradoK200,  // 343
  tcMovInternosK220,  // 344
  tcLanK230K250,  // 345
  tcLanK235K255,  // 346
  tcEquipamentoSATCFe,  // 347
  tcProcRefC890,  // 348
  tcEmpImobiliarios,  // 349
  tcUnidImobiliarias,  // 350
  tcOperImobiliarias,  // 351
  tcUnidImobPGTO,  // 352
  tcCustoIncorrido,  // 353
  tcCustoOrcado,  // 354
  tcProcRefF211,  // 355
  tcConfIntDeSTDA,  // 356
  tcNrCampoDimeSC,  // 357
  tcSaldoGiaSC,  // 358
  tcConfBaseTipoQuadro,  // 359
  tcConf,  // 360
  tcConfDOT,  // 361
  tcConfDOTQuadro,  // 362
  tcConfDOTCampo,  // 363
  tcCadConfExpIcms115,  // 364
  tcComTelCom,  // 365
  tcLanK210,  // 366
  tcLanK215,  // 367
  tcLanK260,  // 368
  tcLanK265,  // 369
  tcLanK270,  // 370
  tcLanK275,  // 371
  tcLanK280,  // 372
  tcConfGIARJTipoQuadro,  // 373
  tcLanOcorrenciasGIARJ,  // 374
  tcCodigoOcorrenciasGIARJ,  // 375
  tcConfDFCQuadro,  // 376
  tcConfDFCCampo,  // 377
  tcConfDFCTipoQuadro,  // 378
  tcInfCompPorEmp,  // 379
  tcCampoGIAE115,  // 380
  tcConfTabInfAD52,  // 381
  tcConfAcoesImpE115,  // 382
  tcLancSocCoopM211M611,  // 383
  tcLancAjuContM220M620,  // 384
  tcLancDetAjuM225M625,  // 385
  tcLancDedDiversasF700,  // 386
  tcLancM300M700,  // 387
  tcConfRedBCICMS,  // 388
  tcLancAjuContM110M510,  // 389
  tcLancDetAjuM115M515,  // 390
  tcC176,  // 391
  tcLancM230M630,  // 392
  tcImplantacaoSaldoSped,  // 393
  tcLancamentoAjusteCPRBREINF,  // 394
  tcTAB6_TPSER,  // 395
  tcAntecipacaoICMS,  // 396
  tcTabDocFisE531,  // 397
  tcLanAjusteIPIE531,  // 398
  tcLanCartaoCreditoDirf,  // 399
  tcContratoImob,  // 400
  tcLanC171,  // 401
  tcDifAliqPR,  // 402
  tcConfGIADFQuadro,  // 403
  tcConfGIADFTipoQuadro,  // 404
  tcConfGIADFCampo,  // 405
  tcVincTotGIADF,  // 406
  tcLanReinfR2030_R2040,  // 407
  tcLancCreditoEstoqueF150,  // 408
  tcAjusteM215M615,  // 409
  tcLancamentoProcessos,  // 410
  tcLanK290,  // 411
  tcLanK300,  // 412
  tcLanK291,  // 413
  tcLanK292,  // 414
  tcLanK301,  // 415
  tcLanK302,  // 416
  tcVincTotSPED,  // 417
  tcVincTotSPEDContasContab,  // 418
  tcGravaTrocaGlobalMovInv,  // 419
  tcEnqLegal,  // 420
  tcEnqLegal_eCredAc,  // 421
  tcISSTHEMA,  // 422
  tceCredRural,  // 423
  tcConfBaseSNNat_Trib,  // 424
  tcConfBaseSNATVM_Trib,  // 425
  tcedCompeticao,  // 426
  tcedLanEspDesportivo,  // 427
  tcedLanEspDespIngresso,  // 428
  tcedLanEspDespReceita,  // 429
  tcLanAjusteISSB460,  // 430
  tcBaixaEnt,  // 431
  tcBaixaSai,  // 432
  tcBaixaSerEmi,  // 433
  tcBaixaSerRec,  // 434
  tcBaixaDemDocAqui,  // 435
  tcBaixaDemDocRec,  // 436
  tcBaseSimplesNacionalDeb,  // 437
  tcTipoSubApuracao,  // 438
  tcLanSubApu1921,  // 439
  tcLanSubApu1922,  // 440
  tcLanSubApu1923,  // 441
  tcLancSpedICMSConf1900,  // 442
  tcLanSubApu1926,  // 443
  tcLanPER,  // 444
  tcLanDCOMP,  // 445
  tcPERTPDoc,  // 446
  tcPEROriCred,  // 447
  tcDCompTPDeb,  // 448
  tcDCompImposto,  // 449
  tcPlanoConf1900,  // 450
  tcPlanoAcoes1900,  // 451
  tcLanC850,  // 452
  tcPlanoConfDRCST,  // 453
  tcPlanoAcoesDRCST,  // 454
  tcLanMVASC,  // 455
  tcProdMVA,  // 456
  tcPlanoCATSP,  // 457
  tcPlanoAcoesCATSP,  // 458
  tcCadIncorp,  // 459
  tcLanRedZC425AliqISS,  // 460
  tcPlanoAcoesSEFSC,  // 461
  tcLanControleCredito,  // 462
  tcComplementoAjusteSC,  // 463
  tcConfGIASTQuadro,  // 464
  tcConfGIASTTipoQuadro,  // 465
  tcConfGIASTFormula,  // 466
  tcLanAjuGIAST,  // 467
  tcChaveGareSP,  // 468
  tcBaseLegal,  // 469
  tcResumoMovDia,  // 470
  tcConfTabInfAD56,  // 471
  tcBeneficiarioDMED,  // 472
  tcConfIntDifAliq,  // 473
  tcConfQuadrosDeclan,  // 474
  tcConfDeclanTipoQuadro,  // 475
  tcConfDeclanCampo,  // 476
  tcTabela4_7_1,  // 477
  tcLancSpedICMSConf1960,  // 478
  tcLancSpedICMSConf1970,  // 479
  tcLancSpedICMSConf1980,  // 480
  tcPlanoAcoesC177,  // 481
  tcPlanoAcoesCAT42SP,  // 482
  tcPlanoConf1250,  // 483
  tcPlanoAcoes1250,  // 484
  tcConfTabInfAD57,  // 485
  tcPlanoAcoesADRCST,  // 486
  tcLanMVAPR,  // 487
  tcLancSpedICMSConfE111,  // 488
  tcFactoring,  // 489
  tcUniprofissional,  // 490
  tcFuncionariosUni,  // 491
  tcPlanoCPRB,  // 492
  tcConfAjuCPRB,  // 493
  tcBeneficioFiscal,  // 494
  tcLanOpeCartao1601,  // 495
  tcLanICMSSPEDReg1200,  // 496
  tcLanICMSSPEDReg1210,  // 497
  tcConfTabInfAD55,  // 498
  tcLanQ15,  // 499
  tcCodFumdes,  // 500
  tcCodFundoSocial,  // 501
  tcTribuBenefExt,  // 502
  tcInfoBenefExt,  // 503
  tcNaturezaRend,  // 504
  tcCupomRef,  // 505
  tcPlanoFiltrosCCAutomatico,  // 506
  tcMovimentoServicoProcRef,  // 507
  tcLancDemDocProcRef,  // 508
  tcLanReducaoZProcRef,  // 509
  tcMovimentoSaidaProcRef,  // 510
  tcMovimentoEntradaProcRef,  // 511
  tcLancBenefNaoEncontrado,  // 512
  tcLancSpedICMSConf1921,  // 513
  tcIdDeclaracaoSN,  // 514
  tcNumeroDasSN,  // 515
  tcUF1250,  // 516
  tcLancRendPagos,  // 517
  tcLancDedRendTribu,  // 518
  tcLancPensaoAlim,  // 519
  tcLancIsentNTribu,  // 520
  tcLancInfCompADV,  // 521
  tcLancInfCompRRA,  // 522
  tcLancNaoRetencao,  // 523
  tcNaturezaRend4010,  // 524
  tcLancDespJud,  // 525
  tcLancInfADVProc,  // 526
  tcDistratoParc,  // 527
  tcRateioContasDemDoc,  // 528
  tcLancDesif,  // 529
  tcLancSpedICMSConfE116,  // 530
  tcNaturezaRendCad,  // 531
  tcLancSpedICMSConfE113,  // 532
  tcMotivoRet,  // 533
  tcExigibilidade,  // 534
  tcTipoRecolhimento,  // 535
  tcLancSpedD130,  // 536
  tcPlanoAcoesAjuste,  // 537
  tcLanOcorrenciasGIATO,  // 538
  tcCodBaseLegalGIA,  // 539
  tcConfGIATO,  // 540
  tcConfGIATOQuadro,  // 541
  tcConfGIATOCampo,  // 542
  tcVincTotGIATO,  // 543
  tcConfGIATOTipoQuadro,  // 544
  tcChaveNBS,  // 545
  tcMovIBSCBS,  // 546
  tcIndOpe,  // 547
  tcMovSerIBSCBS,  // 548
  tcTabClassEneTel62,  // 549
  tcSaldoST,  // 550
  tcVinculoMajoracaoitem,  // 551
};

// State-specific registries of a code-search edit.
enum TTypeCodeYK_UF : int { tcNenhum_Codigo_UF, tcCodigoConfiguracaoGIA };

// Mask of a mask edit: none, product tax situation, import document number (paper DI), NF-e key,
// CT-e key, GIA-MG occurrence 95 infraction notice, NF3e key.
enum TTypeMask_YK : int {
  tm_Nenhum_Mask_YK,  // 0
  tmSituacaoTributariaProd,  // 1
  tmNum_DI_DIFPapel,  // 2
  tmChaveNFe,  // 3
  tmChaveCTe,  // 4
  tmAutoInfracaoOco95GIAMG,  // 5
  tmChaveNF3e,  // 6
};

// State-specific masks: none, São Paulo export registry.
enum TTypeMask_YK_UF : int { tm_Nenhum_Mask_YK_UF, tmRegistroDeEsportacaoSP };

// Mask of a mask search edit (none only).
enum TTypeMask_Search_YK : int { tmNenhum_Mask_YK };

// State-specific masks of a mask search edit: none, GIA occurrence code, São Paulo authorisation
// code.
enum TTypeMask_Search_YK_UF : int { tmNenhum_Mask_YK_UF, tmCodigoOcorrenciaGia, tmCodigoAutorizacaoSP };

// Fixed list a combo box control offers; tb_Nenhum_Combo_YK means an empty list.
enum TTypeComboBox_YK : int {
  tb_Nenhum_Combo_YK,  // 0
  tbEmitente,  // 1
  tbCondicoesPgto,  // 2
  tbFiltroCondicoesPgto,  // 3
  tbTipoSubTributaria,  // 4
  tbOrigemConf,  // 5
  tbCIFFOB,  // 6
  tbTipoLanc,  // 7
  tbIndicadorFrete,  // 8
  tbOrigemProcesso,  // 9
  tbTipoLigacao,  // 10
  tbModeloDocumentoArrecadacao,  // 11
  tbTipoAssinante,  // 12
  tbTipoTransporte,  // 13
  tbEmitenteTitulo,  // 14
  tbTipoMaqMRC,  // 15
  tbFinalidadeArquivoSped,  // 16
  tbPerfilSped,  // 17
  tbAtividadeSped,  // 18
  tbDeclaranteDmed,  // 19
  tbPeriodoApuracaoIPISped,  // 20
  tbMovFisica,  // 21
  tbTipoINDMED,  // 22
  tbTipoProduto,  // 23
  tbTipoReceitaC510,  // 24
  tbTipoReceitaD510,  // 25
  tbTipoDocumentoImp,  // 26
  tbIndFrete,  // 27
  tbTipoCTE,  // 28
  tbTipoIndFreteRed,  // 29
  tbIndicadorOrigemProcesso,  // 30
  tbTipoParticipante,  // 31
  tbIndOrigem,  // 32
  tbTipoLancamentoYK,  // 33
  tbTipoDeclaracaoDime,  // 34
  tbTipoPerApuracaoIRLP,  // 35
  tbTipoExportacaoSVA,  // 36
  tbTipoLancExp,  // 37
  tbTipoTotalIPI,  // 38
  tbTipoPerApuQuinzena,  // 39
  tbTipoPerApuDecendial,  // 40
  tbTipoSitEspDIPJ,  // 41
  tbTipoQualifDIPJ,  // 42
  tbTipoApurIRPJ_CSLL,  // 43
  tbTipoRegEspST,  // 44
  tbConfDacon,  // 45
  tbTipoModFrete,  // 46
  tbDaconPeriodo,  // 47
  tbDaconQualificacao,  // 48
  tbDaconSitEspecial,  // 49
  tbDaconDesenquadramento,  // 50
  tbDaconTipoEntidade,  // 51
  tbDaconInclusaoSimples,  // 52
  tbDaconRegApu,  // 53
  tbDaconApuracaocredito,  // 54
  tbDaconApuracaoContrib,  // 55
  tbDaconApuracaoProContrib,  // 56
  tbSituacaoPJMes,  // 57
  tbDaconApuracaoST,  // 58
  tbDaconApuracaoProSt,  // 59
  tbDaconDetCredito,  // 60
  tbTipoRegimeGIASP,  // 61
  tbTipoOrigemIpiE530,  // 62
  tbTipoMedidorBomba,  // 63
  tbTipoQuadro,  // 64
  tbTipoFinalidade,  // 65
  tbTipoIdentificacaoNat,  // 66
  tbTipoLancExportar,  // 67
  tbTipoContatoSintegra,  // 68
  tbRelacionamentoReg85,  // 69
  tbTipoDocExp,  // 70
  tbNatExp,  // 71
  tbTipoTermos,  // 72
  tbTipoLancTroca,  // 73
  tbPISCOFINS_INCTRIB,  // 74
  tbPISCOFINS_METODOAPRO,  // 75
  tbPISCOFINS_TPCONTAPU,  // 76
  tbConfDamef,  // 77
  tbTipoLancExp_BHISS,  // 78
  tbTipoDeclaracao,  // 79
  tbDCTFSituacao,  // 80
  tbSpedMotivoInventario,  // 81
  tbTipoApliRegPreTrans,  // 82
  tbTipoFormaEscrit,  // 83
  tbTipoLeiauteImpSerSP,  // 84
  tbTipoEntradaSaida,  // 85
  tbTipoRecISSQN,  // 86
  tbTipoGiaESGer,  // 87
  tbExpSpedICMS,  // 88
  tbRelMapaResumoFuncao,  // 89
  tbLei12_973_2014,  // 90
  tbSatTipoOperacao,  // 91
  tbSatSituacaoNota,  // 92
  tbSatTipoIdentificacao,  // 93
  tbTipoRecolhimentoCampinas,  // 94
  tbOrdenarRelCiap,  // 95
  tbFinalidadeArquivoDeSTDA,  // 96
  tbIndicadorConteudoDeSTDA,  // 97
  tbTipoAcaoLancTroca,  // 98
  tbTipoContaDuplicata,  // 99
  tbTipoResponsavel,  // 100
  tbIndTipoOp,  // 101
  tbFiltroProd,  // 102
  tbArquivosIntIcms115,  // 103
  tbSitImob,  // 104
  tbRespRetencaoST,  // 105
  tbOrigemCredito,  // 106
  tbNatReceita,  // 107
  tbTipoEntSaiSer,  // 108
  tbIndicadorObra,  // 109
  tbIncidCPRB,  // 110
  tbSitDimob,  // 111
  tbInfCompSped,  // 112
  tbApresDOT,  // 113
  tbEnergiaDOT,  // 114
  tbDadosISSCuritiba,  // 115
  tbLanReinfR2030_R2040,  // 116
  tbTipoRepasseReinfR2030_40,  // 117
  tbModeloRelatorioReinf,  // 118
  tbTipoRelatorioReinf,  // 119
  tbTipoTributacaoRecife,  // 120
  tbTipoFinalidadeECredac,  // 121
  tbTipoFinalidadeECredRural,  // 122
  tbTipoPedidoPer,  // 123
  tbFormalizacaoDComp,  // 124
  tbTipoConsumidorFinal,  // 125
  tbTipoEmpresa1900,  // 126
  tbTipoValorAjuste1900,  // 127
  tbTipoMovimentoPlano1900,  // 128
  tbDataParcelamentoEntrada,  // 129
  tbDataParcelamentoSaida,  // 130
  tbDataParcelamentoServico,  // 131
  tbTipoRelDRCST,  // 132
  tbTipoOrdRelDRCST,  // 133
  tbTipoOperacaoSaidaDRCST,  // 134
  tbPercentualAliqInterna,  // 135
  tbPercentualAliqInterEstadual,  // 136
  tbDocumentArrecadacao,  // 137
  tbVinculoParticipante,  // 138
  tbLancarEm,  // 139
  tbAliqSEFSC,  // 140
  tbValorSEFSC,  // 141
  tbTipoCreditoFiscal,  // 142
  tbTipoICMS,  // 143
  tbDRCST2134,  // 144
  tbTipoOrdRelDRCSTSP,  // 145
  tbTipoOperacaoADRCST,  // 146
  tbEscolaridade,  // 147
  tbTipoDebCredAmbos,  // 148
  tbTipoLancAcaoAjuste,  // 149
  TbTipoUnidadeMedida,  // 150
  tbFinalidadeD500,  // 151
  tbFaturamentoD500,  // 152
  tbPagamentoD500,  // 153
  tbModeloD500,  // 154
};

// Presentation of a multiple CFOP selection (list view or check list view).
enum TTipoListaMultiCFOP : int { tlmListView, tlmCheckListView };

// ---- States

// State code: 26 state codes from AC to SP in alphabetical order, then TT, ZF and ND.
enum TEstado : int {
  AC,  // 0
  AL,  // 1
  AM,  // 2
  AP,  // 3
  BA,  // 4
  CE,  // 5
  DF,  // 6
  ES,  // 7
  GO,  // 8
  MA,  // 9
  MG,  // 10
  MS,  // 11
  MT,  // 12
  PA,  // 13
  PB,  // 14
  PE,  // 15
  PI,  // 16
  PR,  // 17
  RJ,  // 18
  RN,  // 19
  RO,  // 20
  RR,  // 21
  RS,  // 22
  SC,  // 23
  SE,  // 24
  SP,  // 25
  TT,  // 26
  ZF,  // 27
  ND,  // 28
};

// ---- On-line accounting

// Kind of amount a posting carries (48 values: the entry's accounting value, each tax, each
// withholding, installments and payments, real-estate amounts and the other amounts a nature of
// operation can post).
enum TTipoOnlineNat : int {
  ttoLan,  // 0
  ttoICMS,  // 1
  ttoPIS,  // 2
  ttoIPI,  // 3
  ttoCOFINS,  // 4
  ttoICMSST,  // 5
  ttoRETPIS,  // 6
  ttoRETCOF,  // 7
  ttoRETCS,  // 8
  ttoDESC,  // 9
  ttoFUNRURAL,  // 10
  ttoROYALTIES,  // 11
  ttoRETINSS,  // 12
  ttoRETISS,  // 13
  ttoRETIR,  // 14
  ttoISSQN,  // 15
  ttoISS,  // 16
  ttoENTRADAPARCELA,  // 17
  ttoIR,  // 18
  ttoDifAliq,  // 19
  ttoPgto,  // 20
  ttoFCPDEST,  // 21
  ttoDIFALDEST,  // 22
  ttoDIFALREM,  // 23
  ttoAproRecMob,  // 24
  ttoDESCNAT,  // 25
  ttoICMSFCPST,  // 26
  ttoCREDPRESUMIDO,  // 27
  ttoVlrRecContr,  // 28
  ttoVlrDevContr,  // 29
  ttoOpeImobDesconto,  // 30
  ttoOpeImobMulta,  // 31
  ttoOpeImobJuros,  // 32
  ttoOpeImobAcrescimo,  // 33
  ttoAntecipacao,  // 34
  ttoRETINSS15,  // 35
  ttoRETINSS20,  // 36
  ttoRETINSS25,  // 37
  ttoTTBRUTOCRED,  // 38
  ttoIOF,  // 39
  ttoTARIFAS,  // 40
  ttoVLRLIQUIDO,  // 41
  ttoVLRICMSCONC,  // 42
  ttoICMSFCPOP,  // 43
  ttoIVAMVA,  // 44
  ttoPISLP,  // 45
  ttoCOFINSLP,  // 46
  ttoOUTRASRET,  // 47
};

// Side of a participant account (customer or supplier).
enum TTipoOnlinePart : int { ttoCliente, ttoFornecedor };

// Where the accounts of a posting are taken from (nature of operation, participant, none).
enum TTipoBuscaContas : int { tbNat, tbParticipante, tbNenhum };

// ---- Registries

// Kind of an observation (fiscal or accounting).
enum TTipoObservacao : int { toFiscal, toContábil };

// How an observation is linked to the registry (by code or by description).
enum TTipoVinculoObservacao : int { tvoCodigo, tvoDescricao };

// How complementary information is searched (by code or by description).
enum TTipoBuscaInfCom : int { tbCodInfCom, tbDescInfCom };

// SPED register pair an entry observation feeds (C195/C197 or C595/C597).
enum TTipoObservacaoLanFiscal : int { tpC195C197, tpC595C597 };

// ---- Action plans and global replacement

// Field a replacement row changes: CST, rate, value, nature, the posting column, ISS rate, the
// posting column of Redução Z, Funrural rate, revenue nature type.
enum TComboTroca : int {
  tctCST,  // 0
  tctAliquota,  // 1
  tctValor,  // 2
  tctNat,  // 3
  tctLancarEm,  // 4
  tctAliquotaISS,  // 5
  tctLancarEmRedz,  // 6
  tctAliquotaFunRural,  // 7
  tctTipoNatRec,  // 8
};

// Origin of the data a plan is applied to (stored movement or an import).
enum TTipoEntradaDadosTroca : int { tetMovimento, tetImportacao };

// Header field a replacement is changing (none, payment, model, species, series, sub-series,
// situation, CFOP, participant).
enum TTipoCampoAlterandoTroca : int {
  tcaNenhum,  // 0
  tcaPagamento,  // 1
  tcaModelo,  // 2
  tcaEspecie,  // 3
  tcaSerie,  // 4
  tcaSubSerie,  // 5
  tcaSituacao,  // 6
  tcaCFOP,  // 7
  tcaParticipante,  // 8
};

// Outcome of a replacement step (none, do not abort, abort).
enum TTrocaAbortada : int { trocaNenhum, trocaNaoAbortar, trocaAbortar };

// What a plan does with a tax value (keep, zero, base times rate).
enum TAcoesPlanoTroca : int { taManter, taZerar, taBCxAliq };

// What a plan row does to a value that the on-line accounting of a changed item posts (not set,
// kept, written, zeroed).
enum TAcaoTrocaOnline : int { taoNenhum, taoManterArquivo, taoIncluirAlterar, taoZerar };

// Whether a composed base takes the freight, and from where (none, the product line, the SPED row).
enum TSomaFrete : int { tsfNenhum, tsfProduto, tsfSped };

// ---- Imports

// Origin of imported NF-e documents (XML files or the web).
enum TTImportacaoNFe : int { tiXML, tiWeb };

// Party of a transport document a CNPJ belongs to (issuer, recipient, sender, dispatcher, taker,
// receiver).
enum TTipoCNPJ : int { tcEmit, tcDest, tcRemet, tcExped, tcTomad, tcReceb };

// Key filter of installment queries (none, by key, by the keys of the F11 selection).
enum TTipoFiltroChave : int { tfcNenhum, tfcChave, tfcF11 };

// Kind of document a browser-driven portal fetch looks for.
enum TTipoBuscarBrowser : int { tbbSAT, tbbNFe, tbbCTe };

// Which date of a national NFS-e is used (issue or competence).
enum TTipoDataNFSeNacional : int { tdnDataEmissao, tdnDataCompetencia };

// How entry items are aggregated (by product lines, by several rates).
enum TTipoAgregItemLancamento : int { tgLancamentoProdutos, tgDiversasAliquotas };

// ---- Participants, issuers and operations

// Issuer of a document.
enum TTipoEmitente : int { teProprio, teTerceiros };

// Issuer of a credit title.
enum TTipoEmitenteTitulo : int { ttEmissaoPropria, ttTerceiros };

// Role of the participant of an operation.
enum TTipoParticipante : int { trEmitente, trAdquirente };

// Direction of an operation (acquisition or supply).
enum TTipoIndTipoOp : int { ttEntAquisicao, ttSaiPrestacao };

// Whether the buyer is a final consumer.
enum TTipoConsumidorFinal : int { tcfNormal_nao, tcfConsumidorFinal_Sim };

// How a participant is matched (by CNPJ/CPF alone, or by CNPJ/CPF and state registration); the
// caption of the first value is a single blank.
enum TTipoVinculoParticipante : int { tvpSomenteCNPJ, tvpCNPJeIE };

// Kind of an autonomous provider (not autonomous, natural person, individual micro-entrepreneur).
enum TTipoAutonomo : int { ttaNaoAutonomo, ttaPF, ttaMEI };

// ---- Payment conditions and installments

// Payment condition (cash, term, other).
enum TTipoCondicaoPgto : int { tcVista, tcPrazo, tcOutras };

// Payment condition offered in entry screens.
enum TTipoCondicoesPgto : int { tcpVista, tcpPrazo, tcpOutras };

// Payment-condition filter of lists and reports.
enum TTipoFiltroCondicoesPgto : int { tfpTodas, tfpVista, tfpPrazo, tfpOutras };

// Date from which installments of incoming entries are generated.
enum TTipoDataParcEntrada : int { tdpeEmissao, tdpeEntrada };

// Date from which installments of outgoing entries are generated.
enum TTipoDataParcSaida : int { tdpsEmissao, tdpsSaida };

// Date from which installments of service entries are generated.
enum TTipoDataParcServico : int { tdpsrEmissao, tdpsrExecucao };

// How the account of a trade bill is identified.
enum TTipoContaDuplicata : int { tlCodigoConta, tlApelidoConta };

// ---- Freight and transport

// Freight indicator of a goods document. Its caption function is keyed by the order number of the
// freight-indicator table, not by these values.
enum TTipoIndFrete : int { tfemitente, tfdestinatario_remetente, tfterceiros, tfsemcobranca };

// Freight indicator of a redispatch.
enum TTipoIndFreteRed : int { tfSemRedespacho, tfEmitenteRed, tfDestinatarioRed, tfOutrosRed };

// Freight mode.
enum TTipoModFrete : int { tmfCIF, tmfFOB };

// Freight mode as stored (CIF or FOB).
enum TTipoCIFFOB : int { tcCIF, tcFOB };

// Which rows of the freight-indicator table a list offers.
enum TTipoComboIndFrete : int { tifNenhum, tifD100 };

// Mode of transport.
enum TTipoTransporte : int {
  ttRodoviario,  // 0
  ttFerroviario,  // 1
  ttRodo_Ferroviario,  // 2
  ttAquaviario,  // 3
  ttDutoviario,  // 4
  ttAereo,  // 5
  ttOutros,  // 6
};

// Kind of CT-e (and BP-e).
enum TTipoCTE : int {
  tcNormal,  // 0
  tcComplemento,  // 1
  tcAnulacao,  // 2
  tcSubstituto,  // 3
  tcBPETM,  // 4
  tcSimplificado,  // 5
  tcSubSimplificado,  // 6
};

// ---- Taxes, rates and adjustments

// Column into which an imported amount without tax is posted (none, exempt, other).
enum TTipoIsentasOutras : int { tiNenhum, tiIsentas, tiOutras };

// Kind of tax substitution (petroleum, energy, other).
enum TTipoSubTributaria : int { tsPetróleo, tsEnergia, tsOutros };

// Kind of a service deduction (materials, sub-contractors, INSS).
enum TTipoDeducoes : int { tvMateriais, tvSubEmpreiteiras, tvINSS };

// Special ICMS-ST regime of the company.
enum TTipoRegEspST : int { trNAoSeAplica, trSubstituto, trSubstituido };

// Base of the ICMS-ST calculation of medicines.
enum TTipoINDMED : int {
  tiPreco_Maximo_Sugerido,  // 0
  tiMargem_Valor_Agregado,  // 1
  tiLista_Negativa,  // 2
  tiLista_Positiva,  // 3
  tiLista_Neutra,  // 4
};

// Kind of ICMS amount (reimbursement, anticipation, return).
enum TTipoICMS : int { tiRessarcimento, tiAntecipacao, tiDevolucao };

// Who is responsible for the ICMS-ST withholding.
enum TTRespRetencaoST : int { trRemDireto, trRemIndireto, trRemDeclarante };

// Posting target of an amount.
enum TTipoLancarEm : int { tleICMS, tleOutros, tleAliq001 };

// Source of the internal ICMS rate; the first value has an empty caption.
enum TPercentualAliqInterna : int { tpiNenhum, tpiCadPro, tpiCadUF, tpiFixo };

// Source of the interstate ICMS rate; the first value has an empty caption.
enum TPercentualAliqInterEstadual : int { tpieNenhum, tpieNF, tpieCadPro, tpieCadUFOrigem, tpieCadUFDestino, tpieFixo };

// Sign of an adjustment (debit, credit, both).
enum TTipoDebCredAmbos : int { tdcDebito, tdcCredito, tdcAmbos };

// Origin of an IPI adjustment of register E530.
enum TTipoOrigemAjuIPIE530 : int {
  toiProcessoJudicial,  // 0
  toiProcessoAdministrativo,  // 1
  toiPERDCOMP,  // 2
  toiDocumentoFiscal,  // 3
  toiOutros,  // 4
};

// Origin of a referenced process (C111).
enum TTipoIndOrigem : int { toSeFaz, toJusticaFederal, toJusticaEstadual, toSecex, toOutros };

// Origin of a process referenced by an adjustment (E112, E312).
enum TTipoIndicadorOrigemProcesso : int { tpSeFaz, tpJusticaFederal, tpJusticaEstadual, tpOutros };

// Model of a tax collection document (C112).
enum TTipoModeloDocArrecadacao : int { tdDocumentoEstadual, tdGNRE };

// Kind of a state collection document.
enum TTipoDocumentArrecadacao : int { tdcaDARE, tdcaGNRE };

// ---- Documents and their SPED records

// Kind of import document.
enum TTipoDocumentoImp : int { tiDeclaracaoImp, tiDeclaracaoSimpImp };

// Kind of export document.
enum TTipoDocExp : int { tlDecExp, tlDecSimpExp, tlDecUnicaExp };

// Nature of an export.
enum TTipoNatExp : int { tlExpDireta, tlExpIndireta };

// Revenue kind of an item of an energy, water or gas document (C510).
enum TTipoReceitaC510 : int { trReceitaPropria, trReceitaTerceiros };

// Revenue kind of an item of a communication document (D510).
enum TTipoReceitaD510 : int {
  trReceitaPropriaSerPrest,  // 0
  trReceitaPropriaCobDeb,  // 1
  trReceitaPropriaVenMerc,  // 2
  trReceitaPropriaVenSerPre,  // 3
  trOutrasReceitasProprias,  // 4
  trReceitasTerceirosCoFat,  // 5
  trReceitaPropriaFatPer,  // 6
  trOutrasReceitasNatNCum,  // 7
  trOutrasReceitasTerc,  // 8
  trOutrasReceitasTerceiros,  // 9
};

// Kind of electric connection.
enum TTipoLigacao : int { tlMono, tlBi, tlTri };

// Kind of subscriber of a communication or energy service.
enum TTipoAssinante : int { taComercial, taPoderPublico, taResidencial, taPublico, taSemiPublico, taOutos };

// Kind of cash-register machine.
enum TTipoMaqMRC : int { ttPDV, ttMaqReg, ttECF, tt2E };

// Kind of fuel-pump meter.
enum TTipoMedidorBomba : int { tmAnalogico, tmDigital };

// Purpose of an NFCom (D500).
enum TTipoFinalidadeD500 : int { tiNFCom_normal, tiNFCom_subs, tiNFCom_ajuste };

// Billing kind of an NFCom (D500).
enum TTipoFaturamentoD500 : int { tiFat_normal, tiFat_centralizado, tiCofat };

// Payment kind of an NFCom (D500).
enum TTipoPagamentoD500 : int { tiPre_pago, tiPos_pago };

// Document model of D500.
enum TTipoModeloD500 : int { ti21, ti22, ti62 };

// Measurement unit of the consumption-tax reform rows.
enum TTipoUnidadeMedida : int { tumUnidade, tumQuilograma, tumMetroCubico, tumLitro, tumVintena };

// Kind of medicine.
enum TTipoProduto : int { tpSimilar, tpGenerico, tpEtico };

// Whether an item has physical movement.
enum TTipoMovFisica : int { tfSim, tfNao };

// Reason of an inventory (register H005).
enum TTipoSpedMovimentoInventario : int {
  tsmiFinalPeriodo,  // 0
  tsmiMudancaFormaTributacaoMerc,  // 1
  tsmiSolicitacaoBaixaCadastraval,  // 2
  tsmiAlteracaoRegimePGTO,  // 3
  tsmiDeterminacaoFisco,  // 4
  tsmiRegimeSubstituicaoTributaria,  // 5
};

// Which records of a Convênio ICMS 115/03 file set are imported.
enum TTipoArquivoIcms115 : int { tlTodos, tlSohPart, tlTdMenosPart };

// Layout of a São Paulo service-invoice import file.
enum TTipoLeiauteImportacaoSerSP : int { tliNFSe, tliNFTS };

// ---- SPED files

// Purpose of a SPED file.
enum TTipoFinalidadeArquivoSped : int { tfOriginal, tfSubstituto };

// Profile of the EFD ICMS/IPI file.
enum TTipoPerfilSped : int { tpPA, tpPB, tpPC };

// Activity of the EFD ICMS/IPI declarant. The combo fill offers the connection module's type of the
// same name (uEnlaceTypes.h), not this one.
enum TTipoAtividadeSped : int { taInd, taOut };

// How participants are identified in the EFD ICMS/IPI file; in the caption of the first value the
// placeholder "#SISTEMA#" is replaced by the system's display name.
enum TTipoExpSpedICMS : int { tesPadraoRamso, tesCnpjIe, tesCnpj, tesArquivo };

// How accounts are identified in a SPED file.
enum TTipoExpContaSped : int { tecsCodigo, tecsClassificacao, tecsApelido, tecsContaRef };

// IPI assessment period of the file.
enum TTipoPerApuIPI : int { tpMensal, tpDecencial };

// IPI assessment period of the IPI books.
enum TTipoTotalIPI : int { ttMensal, ttQuinzenal, ttDecendial };

// Fortnight of a fortnightly IPI assessment.
enum TTipoPerApuQuinzena : int { tqQuinzena1, tqQuinzena2, tqTodasQuinzenas };

// Ten-day period of a ten-day IPI assessment.
enum TTipoPerApuDecendial : int { tdDecendio1, tdDecendio2, tdDecendio3, tdTodosDecendios };

// Situation of a company without operations declared in the EFD Contribuições file (register 0120).
enum TTInfCompSped : int {
  ticPJIsen,  // 0
  ticOrgPublico,  // 1
  ticPJInativa,  // 2
  ticPJGeral,  // 3
  ticSCP,  // 4
  ticCoop,  // 5
  ticEscrit,  // 6
  ticDemHipoteses,  // 7
  ticPERSETransIncons,  // 8
  ticPERSEDecJud,  // 9
  ticPERSEDecAdm,  // 10
};

// PIS/COFINS incidence regime of the EFD Contribuições file.
enum TPISCOFINS_INCTRIB : int { tinc_nao_cumulativo, tinc_cumulativo, tinc_naocumu_cumulativo };

// Method of credit appropriation.
enum TPISCOFINS_METODOAPRO : int { tmet_apro_dir, tmet_rat_pro };

// Kind of contribution assessed.
enum TPISCOFINS_TPCONTAPU : int { tpcon_aliq_bas, tpcon_aliq_esp };

// Nature of a revenue (non-cumulative or cumulative).
enum TTipoNatReceita : int { tnNaoCumulativa, tnCumulativa };

// Origin of a PIS/COFINS credit.
enum TTipoOrigemCredito : int { toCreditoOpProp, toCreditoTransPJ };

// Use of a fiscal credit.
enum TTipoCreditoFiscal : int { tcfRessarcimento, tcfCompensacao, tcfCisao, tcfOutas };

// ---- Simples Nacional

// Activity of a Simples Nacional revenue (none, commerce, industry, service, annexes III to VI).
enum TTipoAtividadeSN : int {
  ttasnNenhum,  // 0
  ttasnComercio,  // 1
  ttasnIndustria,  // 2
  ttasnServico,  // 3
  ttasnAnexoIII,  // 4
  ttasnAnexoIV,  // 5
  ttasnAnexoV,  // 6
  ttasnAnexoVI,  // 7
};

// ---- Document auditor

// Kind of difference found when auditing documents against the entries; the first value has an
// empty caption.
enum TConferenciaAuditorDocs : int {
  adcNenhum,  // 0
  adcValorTotal,  // 1
  adcDataEmissao,  // 2
  adcValorICMS,  // 3
  adcValorIPI,  // 4
  adcSituacao,  // 5
  adcSemLanc,  // 6
  adcFrete,  // 7
  adcDespesas,  // 8
  adcDesconto,  // 9
  adcSeguro,  // 10
  adcValorICMSST,  // 11
  adcBaseICMSST,  // 12
  adcBaseICMS,  // 13
};

// Movement of an audited document; the first value has an empty caption.
enum TMovimentoAuditorDocs : int { admNenhum, admSaida, admEntrada };

// Situation of an audited NF-e; the first value has an empty caption.
enum TSituacaoNFeAuditorDocs : int { adsNenhum, adsAutorizada, adsCancelada, adsDenegada };

// ---- DACON

// Contribution regime of a DACON configuration.
enum TTipoConfDACON : int {
  ttCumulativa,  // 0
  ttNaoCumulativa,  // 1
  ttNaoCumu_Cumu,  // 2
  ttNaoCumuImportacao,  // 3
  ttNaoCumu_Cumu_Importacao,  // 4
};

// Contribution of a credit or deduction (PIS or COFINS).
enum TTipoCREDDESCDacon : int { tcdPIS, tcdCofins };

// Periodicity of the DACON.
enum TTipoDaconPeriodo : int { tdpMensal, tdpSemestral };

// Qualification of the declarant.
enum TTipoDaconQualificacao : int { tdq01, tdq02, tdq03, tdq04, tdq05, tdq06 };

// Special situation of the declarant.
enum TTipoDaconSitEspecial : int { tds00, tds01, tds02, tds03, tds04, tds05, tds06 };

// Yes/no answer with a not-applicable choice (the disqualification and Simples Nacional inclusion
// questions).
enum TTipoDaconPadNaoAplica : int { tdaNaoAplica, tdaSim, tdaNao };

// Incidence answer of the assessment questions (credit, contribution, ST).
enum TTipoDaconPadNaoIncidencia : int { tdiNaoAplica, tdiIncidente, tdiNaoIncidente };

// Method of determining credits.
enum TTipoDaconDetCredito : int { tdc1, tdc2, tdc3 };

// Kind of non-profit entity.
enum TTipoDaconEntidade : int {
  te00,  // 0
  te01,  // 1
  te02,  // 2
  te03,  // 3
  te04,  // 4
  te05,  // 5
  te06,  // 6
  te07,  // 7
  te08,  // 8
  te09,  // 9
  te10,  // 10
  te11,  // 11
  te12,  // 12
  te13,  // 13
};

// Assessment regime.
enum TTipoDaconRegApu : int { tdr0, tdr1, tdr2, tdr3 };

// ---- DIPJ, IRPJ and CSLL

// Special situation of the DIPJ declarant.
enum TTipoSitEspDIPJ : int {
  tsNaoSeAplica,  // 0
  tsExtincao,  // 1
  tsFusao,  // 2
  tsIncorporacao_Incorporada,  // 3
  tsIncorporacao_Incorporadora,  // 4
  tsCisao_Total,  // 5
  tsCisao_Parcial,  // 6
};

// Qualification of the DIPJ declarant.
enum TTipoQualifDIPJ : int { tqNaoSeAplica, tqPJEmGeral, tqPJSistema_Financeiro, tqSociedade_Seguradora };

// Assessment of IRPJ and CSLL.
enum TTipoApurIRPJ_CSLL : int { tuNaoSeAplica, tuAnual, tuTrimestral, tuDesobrigada };

// Answer to the transitional-regime question.
enum TTipoApliRegPreTrans : int { trptNaoMarcado, trptSim, trptNao };

// Bookkeeping form.
enum TTipoFormaEscrit : int { tfesNaoMarcado, tfesLivroCX, tfesContab };

// Assessment period of IRPJ on presumed profit.
enum TTipoPerApuracaoIRLP : int { tpaTrimestral, tpaTrimestral_Antecipado };

// ---- DCTF

// Option for Law 12.973/2014.
enum TTipoLei12_973_2014 : int { ttlNao_preenchido, ttlAplicacao_1_2_4_70, ttlAplicacao_76_92, ttlNao_optante };

// Situation of the company in the month of the declaration.
enum TTipoSituacaoPJMes : int {
  ttsNao_preenchido,  // 0
  ttsPJInciouMes,  // 1
  ttsPJExluida,  // 2
  ttsSurgimentoPJNova,  // 3
  ttsPJNaoEnquadra,  // 4
};

// ---- State declarations: DIME, GIA, DAMEF, DeSTDA, SEF-SC, DOT

// Kind of DIME declaration.
enum TTipoDeclaracaoDime : int { tdNormal, tdEnceramento, tdSaiRegEstimativa, tdEnquadramentoNoSN };

// Regime of the GIA-SP declarant.
enum TTipoRegimeGIASP : int { tdRPA, tdRES, tdRPADISPENSADO };

// Which GIA or DIME screen is opened for the company's state.
enum TTipoProcessoGIA : int { giaFormula, giaCalculo, giaConsulta, giaLancamento };

// Kind of DAMEF configuration.
enum TTipoConfDamef : int { ttDebCred, ttIseImu };

// Purpose of a DeSTDA file.
enum TTipoFinalidadeArquivoDeSTDA : int { tfOriginalDeSTDA, tfSubstitutoDeSTDA };

// Content indicator of a DeSTDA file.
enum TTipoIndicadorConteudoDeSTDA : int { tfInfOpISS, tfInfOpICMS, tfInfOpSN, tfRecValOpICMS, tfSemDados };

// How the rate of a Santa Catarina plan row is set.
enum TTipoAliqSEFSC : int { tasFixo, tasArquivo };

// How the value of a Santa Catarina plan row is set.
enum TTipoValorSEFSC : int { tvsArquivo, tvsValorAliq, tvsLeite, tvsValorAliqReais };

// Presentation kind of a DOT declaration; the caption of the first value ends with a blank.
enum TTApresDOT : int { tadNormPrazo, tadNormForaPrazo, tadRetif, tadPedido, tadTransf };

// Energy activity of a DOT declarant.
enum TTEnergiaDOT : int { tedDistribuicao, tedGeracao };

// ---- Sintegra

// Nature of the operations a Sintegra file informs.
enum TTipoIdentificacaoNat : int { tiOpInterestaduaisST, tiOpInterestaduaisComOuSemST, tiTotalidade };

// Purpose of a Sintegra file.
enum TTipoFinalidade : int { tfNormal, tfRetificacao, tfDesfazimento };

// Contact person of a Sintegra file.
enum TTipoContatoSintegra : int { tlContador, tlSocioResponsavel };

// Cardinality of the relation of register 85 (one to one, one to many, many to one); its captions
// are the digits alone.
enum TTipoRelacionamentoREG85 : int { tr1_1, tr1_N, trN_1 };

// ---- Federal declarations

// Kind of DMED declarant. The combo fill offers the connection module's type of the same name
// (uEnlaceTypes.h), not this one.
enum TTipoDeclaranteDmed : int { tdNaoSeAplica, tdPrestador, tdOperadora, tdPrestadorOperadora };

// Layout of the digital files for the SVA validator.
enum TTTipoExportacaoSVA : int { tESinco, tEPerDcomp };

// Kind of PER/DCOMP request.
enum TTipoPedidoPer : int { tppRestituicao, tppRessarcimento, tppReembolso, tppDecCompensacao };

// How a compensation is formalised.
enum TTipoFormalizacaoDComp : int { tfdAdministrativo, tfdDComp, tfdDCompCredito };

// Special situation of the DIMOB declarant.
enum TTipoSitDimob : int { tsdExtincao, tsdFusao, tsdIncorporacao, tsdCisao };

// Situation of a real-estate unit.
enum TTipoSitImob : int { tlConstruido, tlNaoConstruido };

// Purpose of an e-CredAc file.
enum TTipoFinalidadeECredac : int { tfeRegular, tfeReqIntima, tfeSubstituicao, tfeComplementar };

// Purpose of an e-CredRural file.
enum TTipoFinalidadeECredRural : int { tferRegular, tferSubstituicao };

// ---- EFD-Reinf and CPRB

// Side of a sports-association transfer (received R2030, passed on R2040).
enum TTipoLanReinfR2030_R2040 : int { tR2030, tR2040 };

// Kind of transfer of R2030/R2040.
enum TTipoRepasseReinfR2030_40 : int {
  trrParocinio,  // 0
  trrLicenciamento,  // 1
  trrPublicidade,  // 2
  trrPropaganda,  // 3
  trrTransmissaoEspetaculo,  // 4
};

// Model of the EFD-Reinf report.
enum TModeloRelatorioReinf : int { tmrOficial, tmrAnalitico, tmrModeloTarnel };

// Filter of the EFD-Reinf report.
enum TTipoRelatorioReinf : int { trTodos, trIntegrado, trNaoIntegrado };

// Construction-work indicator of a service taken; the last value has an empty caption.
enum TTIndicadorObra : int { tiobNaoObra, tiobEmprTotal, tiobEmprParcial, tiNull };

// CPRB contribution indicator of a service provider; the last value has an empty caption.
enum TTIncidCPRB : int { tincNaoContrib, tincContrib, tiVazio };

// Which assessment a payroll check serves.
enum TTipoModApuracao : int { tmaBlocoP, tmaReinf };

// Kind of competition of a sports event.
enum TEspDespTipoCompeticao : int { tedcOficial, tedcNaoOficial };

// Category of a sports event.
enum TEspDespTipoCategoria : int { tedcatInternacional, tedcatInterestadual, tedcatEstadual, tedcatLocal };

// Kind of revenue of a sports event.
enum TEspDespTipoReceita : int {
  tedRecTransmissao,  // 0
  tedRecPropaganda,  // 1
  tedRecPublicidade,  // 2
  tedRecSorteio,  // 3
  tedRecOutros,  // 4
};

// ---- ICMS-ST reimbursement (DRCST and ADRC-ST)

// Detail of the DRCST report.
enum TTipoRelDRCST : int { trcstConsolidado, trcstDetalhado };

// Order of the DRCST report.
enum TTipoOrdRelDRCST : int {
  trcstordProduto,  // 0
  trcstordVlrComplementar,  // 1
  trcstordVlrRestituir,  // 2
  trcstordProdVend,  // 3
};

// Order of the São Paulo ST reimbursement report.
enum TTipoOrdRelDRCSTSP : int {
  trcstspordProduto,  // 0
  trcstspordQtdFinal,  // 1
  trcstspordVlrUnitFinal,  // 2
  trcstspordVlrTotFinal,  // 3
  trcstspordVlrRessRest,  // 4
  trcstspordVlrComplemento,  // 5
};

// Kind of outgoing operation of the DRCST.
enum TTipoOperacaoSaidaDRCST : int { tosdConsumidorFinal, tosdOutraUnidade, tosdSimplesNacional };

// Kind of operation of the ADRC-ST.
enum TTTipoOperacaoADRCST : int {
  toaEntrada,  // 0
  toaDevolucao,  // 1
  toaSaidasArt119,  // 2
  toaConsumidorFinal,  // 3
  toaSaidasInter,  // 4
  toaSimplesNacional,  // 5
};

// Occurrence of the DRCST record 2134; the first value has an empty caption.
enum TTipoDRCST2134 : int { tdrcstNenhum, tdrcstNaoPossuiTagSt };

// ---- Sub-assessments of register 1900

// Kind of company of the sub-assessment.
enum TTipoEmpresa1900 : int { teVarejista, teNaoVarejista };

// Kind of value of a 1900 adjustment (effective, presumed and inventory ICMS, ICMS payable and
// recoverable, reversal of presumed and of effective ICMS).
enum TTipoValorAjuste1900 : int {
  tvaICMSEfetivo,  // 0
  tvaICMSPresumido,  // 1
  tvaICMSInvetario,  // 2
  tvaICMSPagar,  // 3
  tvaICMSRecuperar,  // 4
  tvsICMSPresumidoEstorno,  // 5
  tvsICMSEfetivoEstorno,  // 6
};

// Movement of a 1900 plan row.
enum TTipoMovimentoPlano1900 : int { tvpEntrada, tvpSaida, tvpSaldoApu1920, tvpApuracaoE220 };

// ---- Municipal ISS

// Kind of ISSQN of a service entry.
enum TTipoRecISSQN : int { trISSQNTerceiro, trISSQNProprio };

// Document kind of the Curitiba ISS declaration.
enum TTipoDadosISSCuritiba : int { tISSCurDFNormal, tISSCurCarSTRet, tISSCurCarRetFon };

// Collection kind of the Campinas ISS declaration.
enum TTipoRecolhimentoCampinas : int { trRecolher, trRetidoFonte };

// Taxation kind of the Recife ISS declaration; the first value has an empty caption.
enum TTipoTributacaoRecife : int { ttrNenhum, ttrNoMunicipio, ttrForaMunicipio, ttrIsenta, ttrImune, ttrSuspensa };

// ---- Books, quadros and reports

// Book whose opening and closing terms are printed.
enum TTipoTermos : int { trEntradas, trSaidas, trServicos, trApuracaoIPI, trApuracaoICMS, trInventario };

// Kind of a quadro row of a declaration configuration.
enum TTipoQuadro : int { tqTitulo, tqAnalitico };

// Order of the CIAP report.
enum TTipoOrdernacaoCiap : int { trCodigoBem, trDescBem, trDatAquiBem };

// Person responsible for a declaration.
enum TTipoResponsavel : int { tlSocioResp, tlContadorResp };

// Model of the PIS/COFINS value-conference report (conference, conference with cost-centre detail,
// spreadsheet export).
enum TTipoModeloRelPisCofins : int { ttmConferencia, ttmConferenciaDetCC, ttmExportacaoXlsx };

// Whether a report reads consultation data or assessment data.
enum TTipoBuscaDados : int { ttbConsulta, ttbApuracao };

}  // namespace escrita
