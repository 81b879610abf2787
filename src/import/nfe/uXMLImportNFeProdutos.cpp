// The products dataset of the NF-e importer: one row per item of the note, filled by walking each
// item with the element table (column, element, group), and the CFOP of the company's own entry or
// exit derived from the issuer's.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <memory>
#include <vector>

#include "import/nfe/uXMLImportNFe.h"
#include "platform/kvt/XMLX.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/CorteTexto.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uXMLImportNFeProdutos_ {

struct TColunaProduto {
  const char* Nome;
  TFieldType Tipo;
  int Tamanho;
};

// The columns of the products dataset, in order.
constexpr TColunaProduto C_COLUNASPRODUTO[] = {
    {"bdTIPONOTA", ftInteger, 0},
    {"bdCODPRO", ftString, 60},
    {"bdCHAVENOTA", ftInteger, 0},
    {"bdEAN", ftString, 14},
    {"bdDESCRICAO", ftString, 200},
    {"bdNCM", ftString, 8},
    {"bdCFOP", ftString, 10},
    {"bdUN", ftString, 6},
    {"bdQUANT", ftCurrency, 0},
    {"bdUNCOM", ftFloat, 0},
    {"bdVLRPROD", ftCurrency, 0},
    {"bdEANTRIB", ftString, 14},
    {"bdUTRIB", ftString, 6},
    {"bdQTRIB", ftCurrency, 0},
    {"bdVTRIB", ftFloat, 0},
    {"bdCodTipi", ftInteger, 0},
    {"BDBCFCPRETIDO", ftCurrency, 0},
    {"BDALIQFCPRETIDO", ftCurrency, 0},
    {"bdVLRFCPST", ftCurrency, 0},
    {"bdNrLote", ftString, 20},
    {"BDQtdItem", ftCurrency, 0},
    {"BDDtFabMed", ftDate, 0},
    {"bdDtValMed", ftDate, 0},
    {"bdVlrMaxMed", ftCurrency, 0},
    {"bdNUMDI", ftString, 10},
    {"bdNumDraw", ftString, 11},
    {"bdICMSORICST", ftInteger, 0},
    {"bdICMSCST", ftString, 3},
    {"bdICMSCST_SN", ftString, 5},
    {"bdORIG", ftString, 1},
    {"bdBASEICMS", ftCurrency, 0},
    {"bdALIQICMS", ftCurrency, 0},
    {"bdVLRICMS", ftCurrency, 0},
    {"bdBASEST", ftCurrency, 0},
    {"bdALIQST", ftCurrency, 0},
    {"bdVLRST", ftCurrency, 0},
    {"bdREDBCICMS", ftCurrency, 0},
    {"bdICMSDIF", ftCurrency, 0},
    {"bdVLRFCP", ftCurrency, 0},
    {"bdALQFCP", ftCurrency, 0},
    {"bdBCFCP", ftCurrency, 0},
    {"bdIPICST", ftString, 3},
    {"bdBASEIPI", ftCurrency, 0},
    {"bdALIQIPI", ftCurrency, 0},
    {"bdVLRIPI", ftCurrency, 0},
    {"bdIPIDEVOL", ftCurrency, 0},
    {"bdPISCST", ftString, 3},
    {"bdBASEPIS", ftCurrency, 0},
    {"bdALIQPIS", ftCurrency, 0},
    {"bdVLRPIS", ftCurrency, 0},
    {"bdVLRPISST", ftCurrency, 0},
    {"BDSOMAPISST", ftInteger, 0},
    {"BDSOMACOFINSST", ftInteger, 0},
    {"bdCOFINSCST", ftString, 3},
    {"bdBASECOFINS", ftCurrency, 0},
    {"bdALIQCOFINS", ftCurrency, 0},
    {"bdVLRCOFINS", ftCurrency, 0},
    {"bdVLRCOFINSST", ftCurrency, 0},
    {"bdBASEPISQTD", ftCurrency, 0},
    {"bdALIQPISQTD", ftCurrency, 0},
    {"bdVLRPISQTD", ftCurrency, 0},
    {"bdBASECOFINSQTD", ftCurrency, 0},
    {"bdALIQCOFINSQTD", ftCurrency, 0},
    {"bdVLRCOFINSQTD", ftCurrency, 0},
    {"bdBASEISS", ftCurrency, 0},
    {"bdALIQISS", ftCurrency, 0},
    {"bdVLRISS", ftCurrency, 0},
    {"bdCODATV", ftString, 20},
    {"bdVLRDESC", ftCurrency, 0},
    {"bdVLRDESCNF", ftCurrency, 0},
    {"bdVLRTotalNF", ftCurrency, 0},
    {"bdVLRABATNT", ftCurrency, 0},
    {"bdVLRFRETE", ftCurrency, 0},
    {"bdVLRSEGURO", ftCurrency, 0},
    {"bdVLRDESPESAS", ftCurrency, 0},
    {"bdCSO", ftString, 3},
    {"bdVLRDESPESASNF", ftCurrency, 0},
    {"bdVLRFRETENF", ftCurrency, 0},
    {"bdVLRSEGURONF", ftCurrency, 0},
    {"BDSOMAIIVLRCONT", ftCurrency, 0},
    {"BDISS_BC", ftCurrency, 0},
    {"BDISS_ALIQ", ftCurrency, 0},
    {"BDISS_ISS", ftCurrency, 0},
    {"BDISS_MUNFG", ftInteger, 0},
    {"BDISS_ATIV", ftString, 5},
    {"BDISS_IND", ftInteger, 0},
    {"BDISS_INC", ftInteger, 0},
    {"BDBCICMSEFET", ftCurrency, 0},
    {"BDALIQICMSEFET", ftCurrency, 0},
    {"BDVLRICMSEFET", ftCurrency, 0},
    {"BDBCICMSSTRET", ftCurrency, 0},
    {"BDALIQIMCSSTRET", ftCurrency, 0},
    {"BDVLRICMSSTRET", ftCurrency, 0},
    {"BDBCFCPSTRET", ftCurrency, 0},
    {"BDALIQFCPSTRET", ftCurrency, 0},
    {"BDVLRFCPSTRET", ftCurrency, 0},
    {"BDVLRCREDICMSSN", ftCurrency, 0},
    {"BDCREDSN", ftCurrency, 0},
    {"BDCCLASS", ftCurrency, 0},
    {"BDINDDEVOLUCAO", ftCurrency, 0},
    {"BDTPOP", ftString, 10},
    {"BDCEST", ftString, 10},
    {"BDCBNEF", ftString, 8},
    {"BDCBNEFDESC", ftString, 8},
    {"BDVLRCBENEF", ftCurrency, 0},
    {"BDMOTDESONERACAO", ftInteger, 0},
    {"BDBCICMSMONO", ftCurrency, 0},
    {"BDALIQICMSMONO", ftCurrency, 0},
    {"BDVLRICMSMONO", ftCurrency, 0},
    {"BDBCICMSMONORET", ftCurrency, 0},
    {"BDALIQICMSMONORET", ftCurrency, 0},
    {"BDVLRICMSMONORET", ftCurrency, 0},
    {"BDBCICMSMONODIF", ftCurrency, 0},
    {"BDALIQICMSMONODIF", ftCurrency, 0},
    {"BDVLRICMSMONODIF", ftCurrency, 0},
    {"BDBCICMSMONORETANT", ftCurrency, 0},
    {"BDALIQICMSMONORETANT", ftCurrency, 0},
    {"BDVLRICMSMONORETANT", ftCurrency, 0},
    {"BDLevaICMSDesoneradoNoDesconto", ftString, 5},
    {"BDCODCREDPRES", ftString, 8},
    {"BDALIQCREDPRESUMIDO", ftCurrency, 0},
    {"BDVLRCREDPRESUMIDO", ftCurrency, 0},
    {"BDVLRAFRMM", ftCurrency, 0},
    {"BDIBS_CBS_CODCCLASSTRIB", ftString, 6},
    {"BDIBS_CBS_CST", ftString, 3},
    {"BDIBS_CBS_BASE", ftCurrency, 0},
    {"BDIBS_MUN_REDUCAO", ftCurrency, 0},
    {"BDIBS_MUN_ALIQ_VIGENTE", ftCurrency, 0},
    {"BDIBS_MUN_ALIQ_MUNICIP", ftCurrency, 0},
    {"BDIBS_MUN_VALOR_MUNICIP", ftCurrency, 0},
    {"BDIBS_MUN_ALIQ_DIF", ftCurrency, 0},
    {"BDIBS_MUN_VALOR_DIF", ftCurrency, 0},
    {"BDIBS_MUN_TOTAL", ftCurrency, 0},
    {"BDIBS_MUN_VALOR_DEVOL", ftCurrency, 0},
    {"BDIBS_UF_REDUCAO", ftCurrency, 0},
    {"BDIBS_UF_ALIQ_VIGENTE", ftCurrency, 0},
    {"BDIBS_UF_ALIQ_UF", ftCurrency, 0},
    {"BDIBS_UF_VALOR_UF", ftCurrency, 0},
    {"BDIBS_UF_ALIQ_DIF", ftCurrency, 0},
    {"BDIBS_UF_VALOR_DIF", ftCurrency, 0},
    {"BDIBS_UF_TOTAL", ftCurrency, 0},
    {"BDIBS_UF_VALOR_DEVOL", ftCurrency, 0},
    {"BDIBS_CBS_REDUCAO", ftCurrency, 0},
    {"BDIBS_CBS_ALIQ_VIGENTE", ftCurrency, 0},
    {"BDIBS_CBS_ALIQ_CBS", ftCurrency, 0},
    {"BDIBS_CBS_VALOR_CBS", ftCurrency, 0},
    {"BDIBS_CBS_ALIQ_DIF", ftCurrency, 0},
    {"BDIBS_CBS_VALOR_DIF", ftCurrency, 0},
    {"BDIBS_CBS_TOTAL", ftCurrency, 0},
    {"BDIBS_CBS_VALOR_DEVOL", ftCurrency, 0},
    {"BDIBS_PRES_COD_CRED", ftString, 2},
    {"BDIBS_PRES_ALIQUOTA", ftCurrency, 0},
    {"BDIBS_PRES_VALOR", ftCurrency, 0},
    {"BDIBS_PRES_VLR_COND_SUP", ftCurrency, 0},
    {"BDCBS_PRES_COD_CRED", ftString, 2},
    {"BDCBS_PRES_ALIQUOTA", ftCurrency, 0},
    {"BDCBS_PRES_VALOR", ftCurrency, 0},
    {"BDCBS_PRES_VLR_COND_SUP", ftCurrency, 0},
    {"BDIBS_MONO_BASE", ftCurrency, 0},
    {"BDIBS_MONO_ALIQ", ftCurrency, 0},
    {"BDIBS_MONO_VALOR", ftCurrency, 0},
    {"BDIBS_MONO_BASE_RET", ftCurrency, 0},
    {"BDIBS_MONO_ALIQ_RET", ftCurrency, 0},
    {"BDIBS_MONO_VALOR_RET", ftCurrency, 0},
    {"BDIBS_MONO_BASE_RET_ANT", ftCurrency, 0},
    {"BDIBS_MONO_ALIQ_RET_ANT", ftCurrency, 0},
    {"BDIBS_MONO_VALOR_RET_ANT", ftCurrency, 0},
    {"BDIBS_MONO_BASE_DIFERIDO", ftCurrency, 0},
    {"BDIBS_MONO_ALIQ_DIFERIDO", ftCurrency, 0},
    {"BDIBS_MONO_VALOR_DIFERIDO", ftCurrency, 0},
    {"BDIBS_MONO_TOTAL", ftCurrency, 0},
    {"BDCBS_MONO_BASE", ftCurrency, 0},
    {"BDCBS_MONO_ALIQ", ftCurrency, 0},
    {"BDCBS_MONO_VALOR", ftCurrency, 0},
    {"BDCBS_MONO_BASE_RET", ftCurrency, 0},
    {"BDCBS_MONO_ALIQ_RET", ftCurrency, 0},
    {"BDCBS_MONO_VALOR_RET", ftCurrency, 0},
    {"BDCBS_MONO_BASE_RET_ANT", ftCurrency, 0},
    {"BDCBS_MONO_ALIQ_RET_ANT", ftCurrency, 0},
    {"BDCBS_MONO_VALOR_RET_ANT", ftCurrency, 0},
    {"BDCBS_MONO_BASE_DIFERIDO", ftCurrency, 0},
    {"BDCBS_MONO_ALIQ_DIFERIDO", ftCurrency, 0},
    {"BDCBS_MONO_VALOR_DIFERIDO", ftCurrency, 0},
    {"BDCBS_MONO_TOTAL", ftCurrency, 0},
    {"BDIS_CODCCLASSTRIB", ftString, 6},
    {"BDIS_CST", ftString, 3},
    {"BDIS_UN_TRIB", ftString, 5},
    {"BDIS_ALIQUOTA", ftCurrency, 0},
    {"BDIS_BASE", ftCurrency, 0},
    {"BDIS_ALIQUOTA_ESPECIFICO", ftCurrency, 0},
    {"BDIS_BASE_ESPECIFICO", ftCurrency, 0},
    {"BDIS_VALOR_TOTAL", ftCurrency, 0},
    {"bdORDEMPROORIG", ftInteger, 0},
    {"BDINDSEMCST", ftInteger, 0},
    {"BDVLRITEM", ftCurrency, 0},
    {"BDVLRICMSSTDESON", ftCurrency, 0},
    {"BDMOTICMSSTDESON", ftInteger, 0},
};

struct TCampoProduto {
  const char* Coluna;
  const char* Elemento;
  const char* Grupo;
};

// The element table: a group is recognised by the prefix of its tag (ICMS00, ICMSSN102 ... feed
// the "ICMS" rows); the first row opens the dataset row of an item.
constexpr TCampoProduto C_CAMPOPRODUTO[] = {
    {"bdCODPRO", "CPROD", "PROD"},
    {"bdEAN", "CEAN", "PROD"},
    {"bdDESCRICAO", "XPROD", "PROD"},
    {"bdNCM", "NCM", "PROD"},
    {"bdCodTipi", "EXTIPI", "PROD"},
    {"bdCFOP", "CFOP", "PROD"},
    {"bdUN", "UCOM", "PROD"},
    {"bdQUANT", "QCOM", "PROD"},
    {"bdUNCOM", "VUNCOM", "PROD"},
    {"bdVLRPROD", "VPROD", "PROD"},
    {"BDVLRITEM", "VITEM", "PROD"},
    {"bdEANTRIB", "CEANTRIB", "PROD"},
    {"bdUTRIB", "UCOM", "PROD"},
    {"bdQTRIB", "QCOM", "PROD"},
    {"bdVTRIB", "VUNCOM", "PROD"},
    {"bdNUMDI", "NDI", "DI"},
    {"bdNumDraw", "NDRAW", "ADI"},
    {"bdICMSORICST", "ORIG", "ICMS"},
    {"bdICMSCST", "CST", "ICMS"},
    {"bdICMSCST", "CSOSN", "ICMS"},
    {"bdBASEICMS", "VBC", "ICMS"},
    {"bdALIQICMS", "PICMS", "ICMS"},
    {"bdVLRICMS", "VICMS", "ICMS"},
    {"bdBASEST", "VBCST", "ICMS"},
    {"bdALIQST", "PICMSST", "ICMS"},
    {"BDBCFCPRETIDO", "VBCFCPST", "ICMS"},
    {"BDALIQFCPRETIDO", "PFCPST", "ICMS"},
    {"bdVLRFCPST", "VFCPST", "ICMS"},
    {"bdVLRST", "VICMSST", "ICMS"},
    {"bdREDBCICMS", "PREDBC", "ICMS"},
    {"bdIPICST", "CST", "IPI"},
    {"bdBASEIPI", "VBC", "IPI"},
    {"bdALIQIPI", "PIPI", "IPI"},
    {"bdVLRIPI", "VIPI", "IPITRIB"},
    {"bdCOFINSCST", "CST", "COFINS"},
    {"bdBASECOFINS", "VBC", "COFINS"},
    {"bdALIQCOFINS", "PCOFINS", "COFINS"},
    {"bdVLRCOFINS", "VCOFINS", "COFINS"},
    {"bdPISCST", "CST", "PIS"},
    {"bdBASEPIS", "VBC", "PIS"},
    {"bdALIQPIS", "PPIS", "PIS"},
    {"bdVLRPIS", "VPIS", "PIS"},
    {"bdBASEISS", "VBC", "ISSQN"},
    {"bdALIQISS", "VALIQ", "ISSQN"},
    {"bdVLRISS", "VISSQN", "ISSQN"},
    {"bdCODATV", "CLISTSERV", "ISSQN"},
    {"bdVLRDESC", "VDESC", "PROD"},
    {"bdVLRDESPESAS", "VOUTRO", "PROD"},
    {"bdVLRFRETE", "VFRETE", "PROD"},
    {"bdVLRSEGURO", "VSEG", "PROD"},
    {"bdVLRDESPESASNF", "VOUTRO", "ICMSTOT"},
    {"bdVLRDESCNF", "VDESC", "ICMSTOT"},
    {"bdVLRTotalNF", "VNF", "ICMSTOT"},
    {"bdCSO", "CSOSN", "ICMS"},
    {"bdVLRFRETENF", "VFRETE", "ICMSTOT"},
    {"bdVLRSEGURONF", "VSEG", "ICMSTOT"},
    {"BDSOMAIIVLRCONT", "VII", "II"},
    {"BDISS_BC", "VBC", "ISSQN"},
    {"BDISS_ALIQ", "VALIQ", "ISSQN"},
    {"BDISS_ISS", "VISSQN", "ISSQN"},
    {"BDISS_MUNFG", "CMUNFG", "ISSQN"},
    {"BDISS_ATIV", "CLISTSERV", "ISSQN"},
    {"BDISS_IND", "INDISS", "ISSQN"},
    {"BDISS_INC", "INDINCENTIVO", "ISSQN"},
    {"bdVLRABATNT", "VICMSDESON", "ICMS"},
    {"bdIPIDEVOL", "VIPIDEVOL", "IPI"},
    {"bdNrLote", "NLOTE", "RASTRO"},
    {"BDQtdItem", "QLOTE", "RASTRO"},
    {"BDDtFabMed", "DFAB", "RASTRO"},
    {"bdDtValMed", "DVAL", "RASTRO"},
    {"bdVlrMaxMed", "VPMC", "MED"},
    {"bdVLRPISST", "VPIS", "PISST"},
    {"bdVLRCOFINSST", "VCOFINS", "COFINSST"},
    {"BDSOMAPISST", "INDSOMAPISST", "PISST"},
    {"BDSOMACOFINSST", "INDSOMACOFINSST", "COFINSST"},
    {"BDBCICMSEFET", "VBCEFET", "ICMS"},
    {"BDALIQICMSEFET", "PICMSEFET", "ICMS"},
    {"BDVLRICMSEFET", "VICMSEFET", "ICMS"},
    {"BDBCICMSSTRET", "VBCSTRET", "ICMS"},
    {"BDALIQIMCSSTRET", "PST", "ICMS"},
    {"BDVLRICMSSTRET", "VICMSSTRET", "ICMS"},
    {"BDBCFCPSTRET", "VBCFCPSTRET", "ICMS"},
    {"BDALIQFCPSTRET", "PFCPSTRET", "ICMS"},
    {"BDVLRFCPSTRET", "VFCPSTRET", "ICMS"},
    {"bdBASEPISQTD", "QBCPROD", "PISQTDE"},
    {"bdALIQPISQTD", "VALIQPROD", "PISQTDE"},
    {"bdVLRPISQTD", "VPIS", "PISQTDE"},
    {"bdBASECOFINSQTD", "QBCPROD", "COFINSQTDE"},
    {"bdALIQCOFINSQTD", "VALIQPROD", "COFINSQTDE"},
    {"bdVLRCOFINSQTD", "VCOFINS", "COFINSQTDE"},
    {"bdVLRFCP", "VFCP", "ICMS"},
    {"bdALQFCP", "PFCP", "ICMS"},
    {"bdBCFCP", "VBC", "ICMS"},
    {"BDVLRCREDICMSSN", "VCREDICMSSN", "ICMS"},
    {"BDCREDSN", "PCREDSN", "ICMS"},
    {"bdICMSDIF", "vICMSDIF", "ICMS"},
    {"bdUN", "UMED", "PROD"},
    {"bdQUANT", "QFATURADA", "PROD"},
    {"BDCCLASS", "CCLASS", "PROD"},
    {"BDINDDEVOLUCAO", "INDDEVOLUCAO", "PROD"},
    {"BDTPOP", "TPOP", "VEICPROD"},
    {"BDCEST", "CEST", "PROD"},
    {"BDCBNEF", "CBENEF", "PROD"},
    {"BDCBNEFDESC", "CBENEF", "PROD"},
    {"BDBCICMSMONO", "qBCMono", "ICMS"},
    {"BDALIQICMSMONO", "adRemICMS", "ICMS"},
    {"BDVLRICMSMONO", "vICMSMono", "ICMS"},
    {"BDBCICMSMONORET", "qBCMonoReten", "ICMS"},
    {"BDALIQICMSMONORET", "adRemICMSReten", "ICMS"},
    {"BDVLRICMSMONORET", "vICMSMonoReten", "ICMS"},
    {"BDBCICMSMONODIF", "qBCMonoDif", "ICMS"},
    {"BDALIQICMSMONODIF", "adRemICMSDif", "ICMS"},
    {"BDVLRICMSMONODIF", "vICMSMonoDif", "ICMS"},
    {"BDBCICMSMONORETANT", "qBCMonoRet", "ICMS"},
    {"BDALIQICMSMONORETANT", "adRemICMSRet", "ICMS"},
    {"BDVLRICMSMONORETANT", "vICMSMonoRet", "ICMS"},
    {"BDVLRCBENEF", "vICMSDeson", "ICMS"},
    {"BDMOTDESONERACAO", "motDesICMS", "ICMS"},
    {"BDCODCREDPRES", "cCredPresumido", "GCRED"},
    {"BDALIQCREDPRESUMIDO", "pCredPresumido", "GCRED"},
    {"BDVLRCREDPRESUMIDO", "vCredPresumido", "GCRED"},
    {"bdORDEMPROORIG", "nItem", "det"},
    {"BDVLRAFRMM", "vAFRMM", "DI"},
    {"BDIBS_CBS_CODCCLASSTRIB", "CCLASSTRIB", "IBSCBS"},
    {"BDIBS_CBS_CST", "CST", "IBSCBS"},
    {"BDIBS_CBS_BASE", "VBC", "GIBSCBS"},
    {"BDIBS_MUN_REDUCAO", "PREDALIQ", "GRED"},
    {"BDIBS_MUN_ALIQ_VIGENTE", "PIBSMUN", "GIBSMUN"},
    {"BDIBS_MUN_ALIQ_MUNICIP", "PALIQEFET", "GIBSMUN"},
    {"BDIBS_MUN_VALOR_MUNICIP", "VTRIBOP", "GIBSMUN"},
    {"BDIBS_MUN_ALIQ_DIF", "PDIF", "GDIF"},
    {"BDIBS_MUN_VALOR_DIF", "VDIF", "GDIF"},
    {"BDIBS_MUN_VALOR_MUNICIP", "VIBSMUN", "GIBSMUN"},
    {"BDIBS_MUN_VALOR_DEVOL", "VDEVTRIB", "GDEVTRIB"},
    {"BDIBS_UF_REDUCAO", "PREDALIQ", "GRED"},
    {"BDIBS_UF_ALIQ_VIGENTE", "PIBSUF", "GIBSUF"},
    {"BDIBS_UF_ALIQ_UF", "PALIQEFET", "GIBSUF"},
    {"BDIBS_UF_VALOR_UF", "VTRIBOP", "GIBSUF"},
    {"BDIBS_UF_ALIQ_DIF", "PDIF", "GDIF"},
    {"BDIBS_UF_VALOR_DIF", "VDIF", "GDIF"},
    {"BDIBS_UF_VALOR_UF", "VIBSUF", "GIBSUF"},
    {"BDIBS_UF_VALOR_DEVOL", "VDEVTRIB", "GDEVTRIB"},
    {"BDIBS_CBS_REDUCAO", "PREDALIQ", "GRED"},
    {"BDIBS_CBS_ALIQ_VIGENTE", "PCBS", "GCBS"},
    {"BDIBS_CBS_ALIQ_CBS", "PALIQEFET", "GCBS"},
    {"BDIBS_CBS_VALOR_CBS", "VTRIBOP", "GCBS"},
    {"BDIBS_CBS_ALIQ_DIF", "PDIF", "GDIF"},
    {"BDIBS_CBS_VALOR_DIF", "VDIF", "GDIF"},
    {"BDIBS_CBS_VALOR_CBS", "VCBS", "GCBS"},
    {"BDIBS_CBS_VALOR_DEVOL", "VDEVTRIB", "GDEVTRIB"},
    {"BDIBS_PRES_COD_CRED", "CCREDPRES", "GIBSCREDPRES"},
    {"BDIBS_PRES_ALIQUOTA", "PCREDPRES", "GIBSCREDPRES"},
    {"BDIBS_PRES_VALOR", "VCREDPRES", "GIBSCREDPRES"},
    {"BDIBS_PRES_VLR_COND_SUP", "VCREDPRESCONDSUS", "GIBSCREDPRES"},
    {"BDCBS_PRES_COD_CRED", "CCREDPRES", "GCBSCREDPRES"},
    {"BDCBS_PRES_ALIQUOTA", "PCREDPRES", "GCBSCREDPRES"},
    {"BDCBS_PRES_VALOR", "VCREDPRES", "GCBSCREDPRES"},
    {"BDCBS_PRES_VLR_COND_SUP", "VCREDPRESCONDSUS", "GCBSCREDPRES"},
    {"BDIBS_MONO_BASE", "QBCMONO", "GMONOPADRAO"},
    {"BDIBS_MONO_ALIQ", "ADREMIBS", "GMONOPADRAO"},
    {"BDIBS_MONO_VALOR", "VIBSMONO", "GMONOPADRAO"},
    {"BDIBS_MONO_BASE_RET", "QBCMONORETEN", "GMONORETEN"},
    {"BDIBS_MONO_ALIQ_RET", "ADREMIBSRETEN", "GMONORETEN"},
    {"BDIBS_MONO_VALOR_RET", "VIBSMONORETEN", "GMONORETEN"},
    {"BDIBS_MONO_BASE_RET_ANT", "QBCMONORET", "GMONORET"},
    {"BDIBS_MONO_ALIQ_RET_ANT", "ADREMIBSRET", "GMONORET"},
    {"BDIBS_MONO_VALOR_RET_ANT", "VIBSMONORET", "GMONORET"},
    {"BDIBS_MONO_BASE_DIFERIDO", "vIBSMono", "GMONOPADRAO"},
    {"BDIBS_MONO_ALIQ_DIFERIDO", "PDIFIBS", "GMONODIF"},
    {"BDIBS_MONO_VALOR_DIFERIDO", "VIBSMONODIF", "GMONODIF"},
    {"BDIBS_MONO_TOTAL", "VTOTIBSMONOITEM", "GTOTMONOITEM"},
    {"BDCBS_MONO_BASE", "QBCMONO", "GMONOPADRAO"},
    {"BDCBS_MONO_ALIQ", "ADREMCBS", "GMONOPADRAO"},
    {"BDCBS_MONO_VALOR", "VCBSMONO", "GMONOPADRAO"},
    {"BDCBS_MONO_BASE_RET", "QBCMONORETEN", "GMONORETEN"},
    {"BDCBS_MONO_ALIQ_RET", "ADREMCBSRETEN", "GMONORETEN"},
    {"BDCBS_MONO_VALOR_RET", "VCBSMONORETEN", "GMONORETEN"},
    {"BDCBS_MONO_BASE_RET_ANT", "QBCMONORET", "GMONORET"},
    {"BDCBS_MONO_ALIQ_RET_ANT", "ADREMCBSRET", "GMONORET"},
    {"BDCBS_MONO_VALOR_RET_ANT", "VCBSMONORET", "GMONORET"},
    {"BDCBS_MONO_BASE_DIFERIDO", "vCBSMono", "GMONOPADRAO"},
    {"BDCBS_MONO_ALIQ_DIFERIDO", "PDIFCBS", "GMONODIF"},
    {"BDCBS_MONO_VALOR_DIFERIDO", "VCBSMONODIF", "GMONODIF"},
    {"BDCBS_MONO_TOTAL", "VTOTCBSMONOITEM", "GTOTMONOITEM"},
    {"BDIS_CODCCLASSTRIB", "CCLASSTRIBIS", "IS"},
    {"BDIS_CST", "CSTIS", "IS"},
    {"BDIS_UN_TRIB", "UTRIB", "IS"},
    {"BDIS_ALIQUOTA", "PIS", "IS"},
    {"BDIS_BASE", "VBCIS", "IS"},
    {"BDIS_ALIQUOTA_ESPECIFICO", "PISESPEC", "IS"},
    {"BDIS_BASE_ESPECIFICO", "QTRIB", "IS"},
    {"BDIS_VALOR_TOTAL", "VIS", "IS"},
    {"BDINDSEMCST", "INDSEMCST", "IMPOSTO"},
    {"BDVLRICMSSTDESON", "vICMSSTDeson", "ICMS"},
    {"BDMOTICMSSTDESON", "motDesICMSST", "ICMS"},
};

const TColunaProduto* Coluna(std::string_view prNome) {
  for (const auto& c : C_COLUNASPRODUTO)
    if (prNome == c.Nome) return &c;
  return nullptr;
}

std::string CortaTexto(const std::string& prTexto, int prTamanho) { return CortaTextoUtf8(prTexto, prTamanho); }

// The element table with what each row looks up once: its column (and the column's handle in the
// products dataset) and whether its element is one of those read from the parent group (the walk
// reads every row at every element of a note).
struct TCampoProdutoLido {
  std::string_view Elemento, Grupo;
  const TColunaProduto* K;
  bool ExcecaoPai;
  TColunaCDS Coluna;
  size_t Lugar;  // the column's place in the products dataset (K's in C_COLUNASPRODUTO)
};

const std::vector<TCampoProdutoLido>& CamposProdutoLidos() {
  static const std::vector<TCampoProdutoLido> wLidos = [] {
    std::vector<TCampoProdutoLido> w;
    w.reserve(std::size(C_CAMPOPRODUTO));
    for (const auto& r : C_CAMPOPRODUTO)
    {
      const TColunaProduto* K = Coluna(r.Coluna);
      w.push_back({r.Elemento, r.Grupo, K, TXMLImportNFe::VerificaExcecoesGetPai(r.Elemento), TColunaCDS(r.Coluna),
                   K ? static_cast<size_t>(K - C_COLUNASPRODUTO) : 0});
    }
    return w;
  }();
  return wLidos;
}

// What the walk does at an element for a row of the table: each decided by the tag and the row
// alone, once per tag.
enum class TAcaoProduto {
  TagPai,      // the grandparent's group gives the column (an element read from the parent group)
  NovaLinha,   // the product code opens the dataset row of an item
  CFOP,        // the nature as the company reads it
  Classe,      // the class of a telecommunication item, when given
  Desonerado,  // the relieved ICMS, with the switch of the discount
  Soma,        // a currency column adds the element's value
  Inteiro,
  Texto        // a text column takes a text given
};

// The children a step reads, by their place among the element's names (TElementoProduto::Filhos);
// cSemFilho: none.
constexpr uint8_t cSemFilho = 0xFF;

struct TPassoProduto {
  const TCampoProdutoLido* Campo;
  TAcaoProduto Acao;
  uint8_t Filho = cSemFilho;  // the row's element
  uint8_t Outro = cSemFilho;  // the ICMS relief's indicator; the origin beside a CSOSN
};

// An element's tag in capitals and the rows of the table it reaches (its own element, or its
// group's rows) with what each does, in their order; the others do nothing with it; and the names
// of the children the steps read, each once, found in one walk over the element's children. All
// depends on the tag alone: kept per tag as the file spells it, so an element of a known tag is
// neither put in capitals nor matched against the table again (a file of many unknown tags starts
// it over). What it gives is read before the walk goes down into the element, which may start it
// over.
struct TElementoProduto {
  std::string Tag;
  bool Produto = false;  // the "prod" group
  std::vector<TPassoProduto> Passos;
  TXMLX_NomesFilhos Filhos;
};

TElementoProduto NovoElementoProduto(const TXMLX_Node& prElemento);

// The elements of the tags met, by tag as the file spells it: a table of open addressing (a walk
// asks it for every element of a note, of a few dozen tags), started over when half full.
const TElementoProduto& ElementoProduto(const TXMLX_Node& prElemento) {
  struct TLugar {
    std::string Tag;
    std::unique_ptr<TElementoProduto> Elemento;
  };
  constexpr size_t cLugares = 8192;
  thread_local std::vector<TLugar> wLugares(cLugares);
  thread_local size_t wOcupados = 0;
  const std::string& t = prElemento.FTagName;
  uint32_t h = 2166136261u;
  for (char c : t) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  for (size_t i = h & (cLugares - 1);; i = (i + 1) & (cLugares - 1)) {
    TLugar& l = wLugares[i];
    if (!l.Elemento) break;
    if (l.Tag == t) return *l.Elemento;
  }
  if (wOcupados >= cLugares / 2) {
    for (TLugar& l : wLugares) l = TLugar{};
    wOcupados = 0;
  }
  size_t i = h & (cLugares - 1);
  while (wLugares[i].Elemento) i = (i + 1) & (cLugares - 1);
  wLugares[i] = TLugar{t, std::make_unique<TElementoProduto>(NovoElementoProduto(prElemento))};
  ++wOcupados;
  return *wLugares[i].Elemento;
}

TElementoProduto NovoElementoProduto(const TXMLX_Node& prElemento) {
  const std::string T = prElemento.TagNameUpper();
  const bool wExcecao = TXMLImportNFe::isCampoExcecao(T);
  std::vector<TPassoProduto> w;
  for (const auto& r : CamposProdutoLidos()) {
    const std::string_view G = r.Grupo, E = r.Elemento;
    // The group: the whole tag of an exception, else its prefix.
    const bool wGrupo = wExcecao ? T == G : T.compare(0, G.size(), G) == 0;
    if (r.ExcecaoPai) {
      if (T == E) w.push_back({&r, TAcaoProduto::TagPai});
      continue;
    }
    if (!wGrupo || !r.K || T == "ICMSUFDEST") continue;
    TAcaoProduto a = r.K->Tipo == ftCurrency  ? TAcaoProduto::Soma
                     : r.K->Tipo == ftInteger ? TAcaoProduto::Inteiro
                                              : TAcaoProduto::Texto;
    if (G == "PROD" && E == "CPROD") a = TAcaoProduto::NovaLinha;
    else if (G == "PROD" && E == "CFOP") a = TAcaoProduto::CFOP;
    else if (G == "PROD" && E == "CCLASS") a = TAcaoProduto::Classe;
    else if (G == "ICMS" && E == "VICMSDESON") a = TAcaoProduto::Desonerado;
    w.push_back({&r, a});
  }
  TElementoProduto wElemento{T, T == "PROD", std::move(w), {}};
  // (the table's elements are fewer than cSemFilho)
  auto wNome = [&](std::string_view prNome) { return static_cast<uint8_t>(wElemento.Filhos.Nome(prNome)); };
  for (TPassoProduto& p : wElemento.Passos) {
    if (p.Acao == TAcaoProduto::TagPai) continue;
    p.Filho = wNome(p.Campo->Elemento);
    if (p.Acao == TAcaoProduto::Desonerado) p.Outro = wNome("indDeduzDeson");
    else if (p.Acao == TAcaoProduto::Texto && p.Campo->Elemento == "CSOSN") p.Outro = wNome("orig");
  }
  return wElemento;
}

const Variant cMoedaZero{Currency()};

// The trimmed text of a child found; empty without it.
std::string TextoFilho(const TXMLX_Node* prFilho) { return prFilho ? Trim(prFilho->FValue) : std::string(); }

// A text of the file in the column's type; letters where a number or date goes raise EConvertError.
Variant ValorColuna(const TColunaProduto& prColuna, const std::string& prTexto) {
  switch (prColuna.Tipo) {
    case ftFloat: {
      char* wFim = nullptr;
      const double d = std::strtod(prTexto.c_str(), &wFim);
      if (wFim == prTexto.c_str() || *wFim) throw EConvertError("'" + prTexto + "' não é um número válido");
      return Variant(d);
    }
    case ftDate: {
      const int a = StrToIntDef(prTexto.substr(0, 4), 0);
      const int m = prTexto.size() >= 7 ? StrToIntDef(prTexto.substr(5, 2), 0) : 0;
      const int d = prTexto.size() >= 10 ? StrToIntDef(prTexto.substr(8, 2), 0) : 0;
      if (a < 1900 || m < 1 || m > 12 || d < 1 || d > 31) throw EConvertError("'" + prTexto + "' não é uma data válida");
      return Variant(EncodeDate(a, m, d));
    }
    case ftCurrency:
      return Variant(Currency::Parse(prTexto));
    case ftInteger:
      return Variant(StrToInt(prTexto));
    default:
      return Variant(CortaTexto(prTexto, prColuna.Tamanho));
  }
}

}  // namespace uXMLImportNFeProdutos_

using namespace uXMLImportNFeProdutos_;

void TXMLImportNFe::CriaCDSProduto() {
  delete FCDSProdutos;
  FCDSProdutos = new TClientDataSet(nullptr);
  for (const auto& c : C_COLUNASPRODUTO) FCDSProdutos->AddFieldDef(c.Nome, c.Tipo, c.Tamanho);
  FCDSProdutos->CreateDataSet();
}

bool TXMLImportNFe::PassarCFOP5(const std::string& prCFOP) {
  const std::string wDest = FNodeNF_ide ? Trim(FNodeNF_ide->GetNodeValueByName_Str("idDest")) : std::string();
  const char c = prCFOP.empty() ? ' ' : prCFOP[0];
  return ((c == '1' || c == '5') && wDest == "1") || ((c == '2' || c == '6') && wDest == "2");
}

std::string TXMLImportNFe::GetCFOP(const std::string& prCFOP, bool prTipoEnt) {
  std::string r = prCFOP;
  if (r.empty()) return r;
  const bool S = FUFEmpresa == UpperCase(Trim(FSiglaUFTer));
  if (PassarCFOP5(r)) {
    const char c = r[0];
    if (prTipoEnt && c >= '5' && c <= '7') r[0] = static_cast<char>(c - 4);
    if (!prTipoEnt && c >= '1' && c <= '3') r[0] = static_cast<char>(c + 4);
  } else {
    const char c = r[0];
    if (prTipoEnt && S && c != '1' && c != '3') r[0] = '1';
    else if (prTipoEnt && !S && c != '2' && c != '3') r[0] = '2';
    else if (!prTipoEnt && S && c != '5' && c != '7') r[0] = '5';
    else if (!prTipoEnt && !S && c != '6' && c != '7') r[0] = '6';
  }
  // A purchase under tax substitution: 5404 and 5405 (and 6404) become 1403 (2403), the entry of goods
  // under ST bought for resale.
  if (prTipoEnt && r.size() >= 4 && (r[0] == '1' || r[0] == '2') && (r.substr(1, 3) == "405" || r.substr(1, 3) == "404"))
    r[3] = '3';
  return r;
}

void TXMLImportNFe::SetDadosProduto() {
  if (!FCDSProdutos) CriaCDSProduto();
  LimpaCDS(FCDSProdutos);
  FSomasIniciadas.assign(std::size(C_COLUNASPRODUTO), 0);
  if (!FNodeNF_InfNfe) return;
  for (const TXMLX_Node* wFilho : FNodeNF_InfNfe->Children()) {
    if (wFilho->FTagName != "det" && wFilho->FTagName != "NFdet") continue;
    ExtraiDadosProdutosDoc(wFilho);
    if (FCDSProdutos->EmInsercao()) FCDSProdutos->Post();
  }
  if (FCDSProdutos->EmInsercao()) FCDSProdutos->Post();
}

void TXMLImportNFe::ExtraiDadosProdutosDoc(const TXMLX_Node* N) {
  // An element without children (most of an item's) has nothing below it to read.
  if (N->Children().empty()) return;
  TClientDataSet* D = FCDSProdutos;
  const bool wItem = SameText(N->FTagName, "DET");
  // The item's order, read once: its attribute, else its element.
  bool wOrdemLida = false;
  Variant wOrdem;
  for (const TXMLX_Node* C : N->Children()) {
    const TElementoProduto& wElemento = ElementoProduto(*C);
    const std::string& T = wElemento.Tag;
    if (wElemento.Produto && !FExisteComb && C->GetFirstNodeName("comb")) FExisteComb = true;
    const std::vector<TPassoProduto>& wPassos = wElemento.Passos;
    // The children the steps read, found in one walk; a missing one leaves a sum as it was (0 when
    // not begun), a whole number 0 and a text not given.
    std::array<const TXMLX_Node*, cSemFilho> wFilhos;
    if (!wPassos.empty()) wElemento.Filhos.Procura(*C, std::span(wFilhos.data(), wElemento.Filhos.size()));
    for (const TPassoProduto& wPasso : wPassos) {
      const TCampoProdutoLido& r = *wPasso.Campo;
      const TAcaoProduto wAcao = wPasso.Acao;
      const TColunaProduto* K = r.K;
      if (wAcao == TAcaoProduto::TagPai) {
        GetTagPai(N->FParentNode, N, T);
        // It writes the cell of one of the rows of this element (a sum's too): that cell now holds a
        // value.
        if (D->EmInsercao() && r.K && !D->Value(r.Coluna).IsNull()) FSomasIniciadas[r.Lugar] = 1;
        continue;
      }
      const TXMLX_Node* F = wFilhos[wPasso.Filho];
      if (wAcao == TAcaoProduto::NovaLinha) {
        if (D->EmInsercao()) D->Post();
        D->Append();
        FSomasIniciadas.assign(std::size(C_COLUNASPRODUTO), 0);
        D->SetValue(r.Coluna, ValorColuna(*K, TextoFilho(F)));
        D->SetValue("bdCHAVENOTA"_cds, Variant(FChaveNota));
        D->SetValue("bdTIPONOTA"_cds, Variant(static_cast<int>(FTipoNFe)));
        continue;
      }
      if (!D->EmEdicao())
        throw EConvertError("o item da nota traz o grupo \"" + C->FTagName + "\" antes do grupo \"prod\"");
      switch (wAcao) {
        case TAcaoProduto::CFOP: {
          std::string c = TextoFilho(F);
          while (c.size() < 7) c += '0';
          const bool wEntrada = FTipoNFe == tnEntrada;
          const std::string wNovo = GetCFOP(c, wEntrada);
          // A first digit the import corrects (beyond the side's own: an entry's 1 to 3 for the
          // issuer's 5 to 7) is told, with both codes.
          char wEspelho = c.empty() ? ' ' : c[0];
          if (wEntrada && wEspelho >= '5' && wEspelho <= '7') wEspelho = static_cast<char>(wEspelho - 4);
          if (!wNovo.empty() && wNovo[0] != wEspelho) {
            const TXMLX_Node* a = N->AttributeByName("nItem");
            Atencao("CFOP " + c.substr(0, 4) + " do item " + (a ? Trim(a->FValue) : std::string("?")) + " da nota " +
                        GetNumeroNFe() + " trocado para " + wNovo.substr(0, 4) + " pela UF do participante (" +
                        UpperCase(Trim(FSiglaUFTer)) + ") e a da empresa (" + FUFEmpresa + ")",
                    false, "", true, false);
          }
          D->SetValue(r.Coluna, Variant(CortaTexto(wNovo, K->Tamanho)));
          break;
        }
        case TAcaoProduto::Classe: {
          const std::string c = TextoFilho(F);
          if (!c.empty()) {
            D->SetValue(r.Coluna, ValorColuna(*K, c));
            FSomasIniciadas[r.Lugar] = 1;
          }
          break;
        }
        case TAcaoProduto::Desonerado: {
          const TXMLX_Node* i = wFilhos[wPasso.Outro];
          const int ind = i ? StrToIntDef(Trim(i->FValue), -1) : -1;
          const bool wLeva = FTipoNFe == tnEntrada ? FLevaICMSDesoneradoEnt : FLevaICMSDesoneradoSai;
          D->SetValue("BDLevaICMSDesoneradoNoDesconto"_cds, Variant(std::string(wLeva ? "TRUE" : "FALSE")));
          if (ind >= 0 && FCDSTotais && !FCDSTotais->IsEmpty()) {
            FCDSTotais->First();
            FCDSTotais->Edit();
            FCDSTotais->SetValue("bdVLRDESCNF", Variant(Currency()));
            FCDSTotais->Post();
          }
          D->SetValue(r.Coluna, Variant(D->AsCurrency(r.Coluna) + ValorNumXML(F)));
          FSomasIniciadas[r.Lugar] = 1;
          break;
        }
        case TAcaoProduto::Soma: {
          // A sum begun keeps its value when nothing comes; one not begun starts at 0 (its cell is
          // read only when begun: the others are still empty).
          uint8_t& wIniciada = FSomasIniciadas[r.Lugar];
          if (!F) {
            if (!wIniciada) D->SetValue(r.Coluna, cMoedaZero);
          } else {
            const Currency v = ValorNumXML(F);
            D->SetValue(r.Coluna, Variant(wIniciada ? D->AsCurrency(r.Coluna) + v : v));
          }
          wIniciada = 1;
          break;
        }
        case TAcaoProduto::Inteiro:
          D->SetValue(r.Coluna, Variant(F ? static_cast<int>(ValorInteiroXML(F)) : 0));
          break;
        default: {
          if (!F) break;
          const std::string v = Trim(F->FValue);
          if (v.empty()) break;
          D->SetValue(r.Coluna, ValorColuna(*K, v));
          if (wPasso.Outro != cSemFilho && !D->AsString(r.Coluna).empty()) {
            D->SetValue("bdICMSCST_SN"_cds, Variant(std::string("TRUE")));
            D->SetValue("bdORIG"_cds, Variant(CortaTexto(TextoFilho(wFilhos[wPasso.Outro]), 1)));
          }
        }
      }
    }
    if (wItem && D->EmInsercao()) {
      if (!wOrdemLida) {
        wOrdemLida = true;
        if (const TXMLX_Node* a = N->AttributeByName("NITEM"))
          wOrdem = Variant(StrToIntDef(Trim(a->FValue), 0));
        else if (N->GetChildByName("NITEM"))
          wOrdem = Variant(static_cast<int>(N->GetNodeValueByName_Int("NITEM")));
      }
      if (!wOrdem.IsNull()) D->SetValue("bdORDEMPROORIG"_cds, wOrdem);
    }
    ExtraiDadosProdutosDoc(C);
  }
}

}  // namespace escrita
