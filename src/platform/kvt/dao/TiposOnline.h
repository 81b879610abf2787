#pragma once
// Enumerations of the on-line accounting framework: the side of a posting, the history-link family
// that chooses the complement template, the posting kinds of settlements, and the company's
// integration kinds.

namespace escrita {

// Posting side. Scoped: the one-letter values would otherwise clash with names of the namespace.
enum class TDC : int { D, C, T, D_PAG, C_PAG, T_PAG, C_pag_InverteConta };

// History-link family of a posting. The item postings name theirs by number; the settlement
// families follow from 1000.
enum TTipoHistVinc : int {
  thvNenhum = 0,
  thvLancEntr_ICMSST = 13,
  thvLancSaida_ICMSST = 14,
  thvLancEntr_DifAliq = 117,
  thvLancEntr_FCP_UF_Destino = 122,
  thvLancEntr_Difal_UF_Destino = 123,
  thvLancEntr_Difal_UF_Remetente = 124,
  thvLancSaida_FCP_UF_Destino = 125,
  thvLancSaida_Difal_UF_Destino = 126,
  thvLancSaida_Difal_UF_Remetente = 127,
  thvLancEnt_ICMSFCPST = 149,
  thvLancSai_ICMSFCPST = 150,
  thvLancEntr_Antecipacao = 168,
  thvLancSaida_DifAliq = 169,
  thvLancEnt_ICMSCONC = 195,
  thvLancSai_ICMSCONC = 196,
  thvLancEnt_ICMSFCPOP = 197,
  thvLancSai_ICMSFCPOP = 198,
  thvLancEnt_IVAMVA = 199,
  // The other kinds of the incoming item postings (value, discount, withholdings and taxes).
  thvLancEntr_ValCont = 201,
  thvLancEntr_Desconto,
  thvLancEntr_ICMS,
  thvLancEntr_IPI,
  thvLancEntr_PIS,
  thvLancEntr_Cofins,
  thvLancEntr_RetPIS,
  thvLancEntr_RetCofins,
  thvLancEntr_RetCS,
  thvLancEntr_RetIR,
  thvLancEntr_RetISS,
  thvLancEntr_RetINSS,
  thvLancEntr_RetFunRural,
  thvLancEntr_Royalties,
  thvLancEntr_RETINSS15,
  thvLancEntr_RETINSS20,
  thvLancEntr_RETINSS25,
  thvLancEnt_ICMSESTORNO,
  // The other kinds of the outgoing item postings (value, discount, withholdings and taxes).
  thvLancSaida_ValCont = 300,
  thvLancSaida_Desconto,
  thvLancSaida_ICMS,
  thvLancSaida_IPI,
  thvLancSaida_PIS,
  thvLancSaida_Cofins,
  thvLancSaida_RetPIS,
  thvLancSaida_RetCofins,
  thvLancSaida_RetCS,
  thvLancSaida_RetIR,
  thvLancSaida_RetISS,
  thvLancSaida_RetINSS,
  thvLancSaida_RetFunRural,
  thvLancSaida_RETINSS15,
  thvLancSaida_RETINSS20,
  thvLancSaida_RETINSS25,
  // service postings, issued and received
  thvLancServEmi_ValCont = 400,
  thvLancServRec_ValCont,
  thvLancServEmi_Desconto,
  thvLancServRec_Desconto,
  thvLancServEmi_RetPIS,
  thvLancServRec_RetPIS,
  thvLancServEmi_RetCofins,
  thvLancServRec_RetCofins,
  thvLancServEmi_RetCS,
  thvLancServRec_RetCS,
  thvLancServEmi_RetINSS,
  thvLancServRec_RetINSS,
  thvLancServEmi_RetISS,
  thvLancServRec_RetISS,
  thvLancServEmi_RetIR,
  thvLancServRec_RetIR,
  thvLanServEmt_RETINSS15,
  thvLanServRec_RETINSS15,
  thvLanServEmt_RETINSS20,
  thvLanServRec_RETINSS20,
  thvLanServEmt_RETINSS25,
  thvLanServRec_RETINSS25,
  thvLancServEmi_OutrasRet,
  thvLancServRec_OutrasRet,
  thvLancSerEmi_FACTTBRUTO,
  thvLancSerRec_FACTTBRUTO,
  thvLancSerEmi_FACIOF,
  thvLancSerRec_FACIOF,
  thvLancSerEmi_FACTARIFAS,
  thvLancSerRec_FACTARIFAS,
  thvLancSerEmi_FACVLRLIQUIDO,
  thvLancSerRec_FACVLRLIQUIDO,
  thvLancServEmi_ISS,
  thvLancServRec_ISS,
  thvLancServEmi_PIS,
  thvLancServRec_PIS,
  thvLancServEmi_Cofins,
  thvLancServRec_Cofins,
  thvLancEntr_EntParc = 1000,
  thvLancSaida_EntParc,
  thvLancServEmi_EntParc,
  thvLancServRec_EntParc,
  thvLancDemDoc_EntParc,
  thvParcPag_ValPag,
  thvParcPag_MultaPag,
  thvParcPag_JurosPag,
  thvParcPag_DescRecebido,
  thvParcPag_Outros,
  thvParcPag_CustasCart,
  thvParcPag_PercasRecebido,
  thvParcRec_ValRecebido,
  thvParcRec_MultaRecebida,
  thvParcRec_JurosRecebido,
  thvParcRec_DescConcedido,
  thvParcRec_Outros,
  thvParcRec_CustasCart,
  thvParcRec_PercasConcedido,
  thvParcRec_PisLp,
  thvParcRec_CofinsLp,
  thvParcRec_RetPIS,
  thvParcRec_RetCOFINS,
  thvParcRec_RetCSLL,
  thvParcRec_RetIRRF,
  thvParcPag_RetPIS,
  thvParcPag_RetCOFINS,
  thvParcPag_RetCSLL,
  thvParcPag_RetIRRF,
  // The postings of assessed values (state ICMS declarations).
  thvApurICMS_Saida = 2000,
  thvApurICMS_Entrada,
  thvApurICMS_Compesacao,
  thvApurICMS_DifAliq,
  thvApurICMS_ST,
  thvApurICMS_OutrosCreditos,
  thvApurICMS_OutrosDebitos,
  thvLancICMS_EstornoCredito,
  thvLancICMS_FUMDES,
  thvLancICMS_FUMDESDEV,
  thvLancICMS_FUMDESCOMP,
  thvLancICMS_FUNSOC,
  thvLancICMS_FUNSOCDEV,
  thvLancICMS_FUNSOCCOMP,
  // IPI, CIAP and IRPJ/CSLL worksheets.
  thvApurIPI_Saida = 2100,
  thvApurIPI_Entrada,
  thvApurIPI_Compesacao,
  thvApurIPI_TotalCFOP,
  thvApurCIAP_VlrICMS,
  thvApurCIAP_OutCred,
  thvApuCIAPCredICMS,
  thvApurIRCSLL_IRVendSer,
  thvApurIRCSLL_IRRFIRComp,
  thvApurIRCSLL_SalCredDev,
  thvApurIRCSLL_CSVendServ,
  thvApurIRCSLL_CSRetida,
  thvApurIRCSLL_SalCredDevCS,
  // The DACON worksheet: PIS and COFINS on inputs, outputs and their compensation.
  thvApurDaconPIS_Entradas = 2200,
  thvApurDaconPIS_Saidas,
  thvApurDaconPIS_Compesacao,
  thvApurDaconConfins_Entradas,
  thvApurDaconConfins_Saidas,
  thvApurDaconConfins_Compesacao
};

// Posting kinds of settlements (payables, receivables, and the total of a grouped posting).
// Posting kinds of settlements (payables, receivables, and the total of a grouped posting), then the
// postings of assessed values: state ICMS and its funds, IPI, PIS, COFINS, IRPJ/CSLL, CIAP and GIA-ST.
// The postings per nature of a worksheet take the kinds of the natures' amounts (TTipoOnlineNat:
// ttoLan 0, ttoICMS 1, ttoFCPDEST 21, ttoDIFALDEST 22, ttoDIFALREM 23), whose values lie below these.
enum TipoLanOnline : int {
  ttoBaixaParEnt = 60,
  ttoBaixaParSai,
  ttoBaixaParEntAgrup,
  ttoBaixaParSaiAgrup,
  ttoApuICMSEntradas = 100,
  ttoApuICMSSaidas,
  ttoApuICMSCompensacao,
  ttoApuICMSDifAliq,
  ttoApuICMSST,
  ttoApuICMSOutrosCreditos,
  ttoApuICMSOutrosDebitos,
  ttoEstornoCredito,
  ttoFUMDES,
  ttoFUMDESDEV,
  ttoFUMDESCOMP,
  ttoFUNSOC,
  ttoFUNSOCDEV,
  ttoFUNSOCCOMP,
  ttoApuIPIEntrada,
  ttoApuIPISaida,
  ttoApuIPICompensacao,
  ttoApuIPITotalCFOP,
  ttoApuIPIOUTDEB,
  ttoApuIPIESTORNODEB,
  ttoApuIPIOUTCRED,
  ttoApuIPIESTORNOCRED,
  ttoApuPISDebito,
  ttoApuPISCredito,
  ttoApuPISCompensacao,
  ttoApuCOFINSDebito,
  ttoApuCOFINSCredito,
  ttoApuCOFINSCompensacao,
  ttoApuIRLP_IR_SOBREVENDAS,
  ttoApuIRLP_IR_COMPENSADO,
  ttoApuIRLP_IR_SALDOCREDOR,
  ttoApuIRLP_CSLL_SOBREVENDAS,
  ttoApuIRLP_CSLL_RETIDA,
  ttoApuIRLP_CSLL_SALDOCREDOR,
  ttoApuCIAPVlrICMS,
  ttoApuCIAPOutrosCred,
  ttoApuCIAPCredICMS,
  ttoApuGIASTDebito,
  ttoApuGIASTCredito,
  ttoApuGIASTCompensacao,
  ttoApuGIASTRessarcimento,
  ttoApuGIASTRepasse,
  ttoApuIPITotCFOPCompensacao
};

// The title of the on-line plan a posting's accounts are configured under.
enum TTipoConfigTituloOnline : int {
  tcoNenhum = 0,
  tcoNaturezas = 3,
  tcoAPUICMS = 6,
  tcoAPUIPI = 7,
  tcoAPUPIS = 8,
  tcoAPUCOFINS = 9,
  tcoAPUIRLP = 10,
  tcoAPUCIAP = 33,
  tcoAPUGIAST = 35
};

// Discount integration of the company's on-line accounting: by document header or by nature.
enum TTipoIntegracaoDesconto : int { tiNotaCapaDesc, tiNotaCFOPDesc };

// The company's on-line integration types at one reference, read only by
// TContabilizacaoMGR::LeTipoIntImp: the on-line plan and the discount kind of the company's posting
// parameters (OKA_EMP_TPARLANCAMENTOS); how each tax and the withheld PIS/COFINS/CSLL and income tax
// (on revenue and on what the company takes; 1: cash basis) are accounted, from the plan
// (TPLANO_CONF_ONLINE); whether presumed-profit PIS and COFINS are posted with payments; where the
// accounts are searched; the federal enrolment.
struct TTipoIntImp {
  TTipoIntegracaoDesconto FTIPOINTDESCONTO = tiNotaCapaDesc;
  int FTIPOINTICMS = 0;
  int FTIPOINTIPI = 0;
  int FTIPOINTPIS = 0;
  int FTIPOINTCOFINS = 0;
  int FTIPOINTIR = 0;
  int FTIPOINTISS = 0;
  bool FBUSCACONTADEB = false;
  bool FBUSCACONTACRED = false;
  bool FBUSCACONTACAIXA = false;
  int FCODPLANOONLINE = 0;
  int FTIPOINTRETPCC = 0;
  int FTIPOINTRETIR = 0;
  int FTIPOINTRETIRTOM = 0;
  int CodEnqFed = 0;
  bool ContParcPisCofRC = false;
};

// What a re-accounting covers: the kinds of entries, then the posting families (DadosLan: the
// postings made from the entry's own values: accounting value, discount, withholdings, deductions
// and installments). Every flag is set unless the run chose otherwise.
struct TTipoRecontabiliza {
  bool Entrada = true, Saida = true, Servico = true, RedZ = true;
  bool Pis = true, Cofins = true, ICMS = true, IPI = true, ISS = true, INSS = true, DadosLan = true;
};

}  // namespace escrita
