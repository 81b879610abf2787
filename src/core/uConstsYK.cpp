// Constants of the module. The product map rows are in the order the products dataset relies on.

#include "core/uConstsYK.h"

namespace escrita {

const std::array<std::string_view, 2> C_ESTADOS_PLANOS_CAT{"SC", "SP"};

const std::array<std::string_view, 28> C_ESTADOS{
    "AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
    "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO", "ZF"};

const std::array<TEstadoSigla, 29> C_ESTADOS_SIGLAS{{
    {"1", "AC", "Acre"},
    {"2", "AL", "Alagoas"},
    {"3", "AM", "Amazonas"},
    {"4", "AP", "Amapá"},
    {"5", "BA", "Bahia"},
    {"6", "CE", "Ceará"},
    {"7", "DF", "Distrito Federal"},
    {"8", "ES", "Espírito Santo"},
    {"9", "GO", "Goiás"},
    {"10", "MA", "Maranhão"},
    {"11", "MG", "Minas Gerais"},
    {"12", "MS", "Mato Grosso do Sul"},
    {"13", "MT", "Mato Grosso"},
    {"14", "PA", "Pará"},
    {"15", "PB", "Paraíba"},
    {"16", "PE", "Pernambuco"},
    {"17", "PI", "Piauí"},
    {"18", "PR", "Paraná"},
    {"19", "RJ", "Rio de Janeiro"},
    {"20", "RN", "Rio Grande do Norte"},
    {"21", "RO", "Rondônia"},
    {"22", "RR", "Roraima"},
    {"23", "RS", "Rio Grande do Sul"},
    {"24", "SC", "Santa Catarina"},
    {"25", "SE", "Sergipe"},
    {"26", "SP", "São Paulo"},
    {"27", "TO", "Tocantins"},
    {"28", "ZF", "Zona Franca"},
    {"29", "EX", "Exterior"},
}};

const std::array<int, 11> C_MODELOS_CTE{7, 8, 9, 10, 11, 26, 27, 57, 67, 800, 63};

const std::array<TCampoPropriedadeXML, 5> C_CAMPONOTA{{
    {"ModeloLay", "mod"},
    {"SerieLay", "serie"},
    {"NumDocIniLay", "nNF"},
    {"DataEmissaoLay", "dEmi"},
    {"DescNatOp", "natOp"},
}};

const std::array<TCampoPropriedadeXML, 5> C_CAMPONOTA_CTE{{
    {"ModeloLay", "mod"},
    {"SerieLay", "serie"},
    {"NumDocIniLay", "nCT"},
    {"DataEmissaoLay", "dhEmi"},
    {"CondPgtoLay", "forPag"},
}};

const std::array<TCampoTerceiroXML, 14> C_CAMPOEMIT{{
    {"BDCGCTER", "CNPJ", "CGCTerLay"},
    {"BDCGCTER", "CPF", "CGCTerLay"},
    {"BDNOMETER", "xNome", "NomeTerLay"},
    {"BDAPELIDOTER", "xFant", "ApelidoTerLay"},
    {"BDENDTER", "xLgr", "EndTerLay"},
    {"BDNUMTER", "nro", "NumTerLay"},
    {"BDBAITER", "xBairro", "BaiTerLay"},
    {"BDCODCID", "cMun", "CidadeLay"},
    {"BDCEPTER", "CEP", "CEPTerLay"},
    {"BDCODPAIS", "cPais", "CodPaisLay"},
    {"BDFONETER", "fone", "FoneTerLay"},
    {"BDIETER", "IE", "IETerLay"},
    {"BDINSCSUFRAMATER", "ISUF", "InscSuframaTerLay"},
    {"bdEMAIL_EMI", "email", "EmailTerLay"},
}};

const std::array<TCampoTerceiroXML, 14> C_CAMPODEST{{
    {"BDCGCTER", "CNPJ", "CGCTerLay"},
    {"BDCGCTER", "CPF", "CGCTerLay"},
    {"BDNOMETER", "xNome", "NomeTerLay"},
    {"BDENDTER", "xLgr", "EndTerLay"},
    {"BDNUMTER", "nro", "NumTerLay"},
    {"BDBAITER", "xBairro", "BaiTerLay"},
    {"BDCODCID", "cMun", "CidadeLay"},
    {"BDCEPTER", "CEP", "CEPTerLay"},
    {"BDCODPAIS", "cPais", "CodPaisLay"},
    {"BDFONETER", "fone", "FoneTerLay"},
    {"BDIETER", "IE", "IETerLay"},
    {"BDINSCSUFRAMATER", "ISUF", "InscSuframaTerLay"},
    {"BDEMAILTER", "email", "EmailTerLay"},
    {"", "", ""},
}};

// The installment group of the NF-e is "dup" (tags are case-sensitive in the document).
const std::array<TCampoGrupoXML, 3> C_CAMPODUPLICATA{{
    {"bdNR_DUP", "nDup", "dup"},
    {"bdDTVencto_DUP", "dVenc", "dup"},
    {"bdVLR_DUP", "vDup", "dup"},
}};

// vDesc and vICMSDeson both feed the note discount; vSeg feeds two columns.
const std::array<TCampoGrupoXML, 9> C_CAMPOTOTALNF{{
    {"bdVLRSEGURO", "vSeg", "ICMSTOT"},
    {"bdVLRDESPESAS", "vOutro", "ICMSTOT"},
    {"bdVLRDESCNF", "vDesc", "ICMSTOT"},
    {"bdVLRDESCNF", "vICMSDeson", "ICMSTOT"},
    {"bdVLRTOTALNF", "VNF", "ICMSTOT"},
    {"bdVLRFRETENF", "vFrete", "ICMSTOT"},
    {"bdVLRSEGURONF", "vSeg", "ICMSTOT"},
    {"bdVLRFCPSTNF", "vFCPST", "ICMSTOT"},
    {"bdVLRSTNF", "vST", "ICMSTOT"},
}};

// Row numbers (1-based) are given because the products dataset and the import refer to them.
// Rows 13 to 15 read the taxable unit, quantity and unit price (uTrib, qTrib, vUnTrib) into the
// taxable columns; rows 7 to 9 read the commercial ones.
const std::array<TCampoGrupoXML, 195> C_CAMPOPRODUTO{{
    {"BDCODPRO", "CPROD", "PROD"},  // 1
    {"BDEAN", "CEAN", "PROD"},  // 2
    {"BDDESCRICAO", "XPROD", "PROD"},  // 3
    {"BDNCM", "NCM", "PROD"},  // 4
    {"BDCODTIPI", "EXTIPI", "PROD"},  // 5
    {"BDCFOP", "CFOP", "PROD"},  // 6
    {"BDUN", "UCOM", "PROD"},  // 7
    {"BDQUANT", "QCOM", "PROD"},  // 8
    {"BDUNCOM", "VUNCOM", "PROD"},  // 9
    {"BDVLRPROD", "VPROD", "PROD"},  // 10
    {"BDVLRITEM", "VITEM", "PROD"},  // 11 (vItem is a child of det in the layout: no prod child matches it)
    {"BDEANTRIB", "CEANTRIB", "PROD"},  // 12
    {"BDUTRIB", "UTRIB", "PROD"},  // 13 uTrib
    {"BDQTRIB", "QTRIB", "PROD"},  // 14 qTrib
    {"BDVTRIB", "VUNTRIB", "PROD"},  // 15 vUnTrib
    {"BDNUMDI", "NDI", "DI"},  // 16
    {"BDNUMDRAW", "NDRAW", "ADI"},  // 17
    {"BDICMSORICST", "ORIG", "ICMS"},  // 18
    {"BDICMSCST", "CST", "ICMS"},  // 19
    {"BDICMSCST", "CSOSN", "ICMS"},  // 20
    {"BDBASEICMS", "VBC", "ICMS"},  // 21
    {"BDALIQICMS", "PICMS", "ICMS"},  // 22
    {"BDVLRICMS", "VICMS", "ICMS"},  // 23
    {"BDBASEST", "VBCST", "ICMS"},  // 24
    {"BDALIQST", "PICMSST", "ICMS"},  // 25
    {"BDBCFCPRETIDO", "VBCFCPST", "ICMS"},  // 26
    {"BDALIQFCPRETIDO", "PFCPST", "ICMS"},  // 27
    {"BDVLRFCPST", "VFCPST", "ICMS"},  // 28
    {"BDVLRST", "VICMSST", "ICMS"},  // 29
    {"BDREDBCICMS", "PREDBC", "ICMS"},  // 30
    {"BDIPICST", "CST", "IPI"},  // 31
    {"BDBASEIPI", "VBC", "IPI"},  // 32
    {"BDALIQIPI", "PIPI", "IPI"},  // 33
    {"BDVLRIPI", "VIPI", "IPITRIB"},  // 34
    {"BDCOFINSCST", "CST", "COFINS"},  // 35
    {"BDBASECOFINS", "VBC", "COFINS"},  // 36
    {"BDALIQCOFINS", "PCOFINS", "COFINS"},  // 37
    {"BDVLRCOFINS", "VCOFINS", "COFINS"},  // 38
    {"BDPISCST", "CST", "PIS"},  // 39
    {"BDBASEPIS", "VBC", "PIS"},  // 40
    {"BDALIQPIS", "PPIS", "PIS"},  // 41
    {"BDVLRPIS", "VPIS", "PIS"},  // 42
    {"BDBASEISS", "VBC", "ISSQN"},  // 43
    {"BDALIQISS", "VALIQ", "ISSQN"},  // 44
    {"BDVLRISS", "VISSQN", "ISSQN"},  // 45
    {"BDCODATV", "CLISTSERV", "ISSQN"},  // 46
    {"BDVLRDESC", "VDESC", "PROD"},  // 47
    {"BDVLRDESPESAS", "VOUTRO", "PROD"},  // 48
    {"BDVLRFRETE", "VFRETE", "PROD"},  // 49
    {"BDVLRSEGURO", "VSEG", "PROD"},  // 50
    {"BDVLRDESPESASNF", "VOUTRO", "ICMSTOT"},  // 51
    {"BDVLRDESCNF", "VDESC", "ICMSTOT"},  // 52
    {"BDVLRTOTALNF", "VNF", "ICMSTOT"},  // 53
    {"BDCSO", "CSOSN", "ICMS"},  // 54
    {"BDVLRFRETENF", "VFRETE", "ICMSTOT"},  // 55
    {"BDVLRSEGURONF", "VSEG", "ICMSTOT"},  // 56
    {"BDSOMAIIVLRCONT", "VII", "II"},  // 57
    {"BDISS_BC", "VBC", "ISSQN"},  // 58
    {"BDISS_ALIQ", "VALIQ", "ISSQN"},  // 59
    {"BDISS_ISS", "VISSQN", "ISSQN"},  // 60
    {"BDISS_MUNFG", "CMUNFG", "ISSQN"},  // 61
    {"BDISS_ATIV", "CLISTSERV", "ISSQN"},  // 62
    {"BDISS_IND", "INDISS", "ISSQN"},  // 63
    {"BDISS_INC", "INDINCENTIVO", "ISSQN"},  // 64
    {"BDVLRABATNT", "VICMSDESON", "ICMS"},  // 65
    {"BDIPIDEVOL", "VIPIDEVOL", "IPI"},  // 66
    {"BDNRLOTE", "NLOTE", "RASTRO"},  // 67
    {"BDQTDITEM", "QLOTE", "RASTRO"},  // 68
    {"BDDTFABMED", "DFAB", "RASTRO"},  // 69
    {"BDDTVALMED", "DVAL", "RASTRO"},  // 70
    {"BDVLRMAXMED", "VPMC", "MED"},  // 71
    {"BDVLRPISST", "VPIS", "PISST"},  // 72
    {"BDVLRCOFINSST", "VCOFINS", "COFINSST"},  // 73
    {"BDSOMAPISST", "INDSOMAPISST", "PISST"},  // 74
    {"BDSOMACOFINSST", "INDSOMACOFINSST", "COFINSST"},  // 75
    {"BDBCICMSEFET", "VBCEFET", "ICMS"},  // 76
    {"BDALIQICMSEFET", "PICMSEFET", "ICMS"},  // 77
    {"BDVLRICMSEFET", "VICMSEFET", "ICMS"},  // 78
    {"BDBCICMSSTRET", "VBCSTRET", "ICMS"},  // 79
    {"BDALIQIMCSSTRET", "PST", "ICMS"},  // 80
    {"BDVLRICMSSTRET", "VICMSSTRET", "ICMS"},  // 81
    {"BDBCFCPSTRET", "VBCFCPSTRET", "ICMS"},  // 82
    {"BDALIQFCPSTRET", "PFCPSTRET", "ICMS"},  // 83
    {"BDVLRFCPSTRET", "VFCPSTRET", "ICMS"},  // 84
    {"BDBASEPISQTD", "QBCPROD", "PISQTDE"},  // 85
    {"BDALIQPISQTD", "VALIQPROD", "PISQTDE"},  // 86
    {"BDVLRPISQTD", "VPIS", "PISQTDE"},  // 87
    {"BDBASECOFINSQTD", "QBCPROD", "COFINSQTDE"},  // 88
    {"BDALIQCOFINSQTD", "VALIQPROD", "COFINSQTDE"},  // 89
    {"BDVLRCOFINSQTD", "VCOFINS", "COFINSQTDE"},  // 90
    {"BDVLRFCP", "VFCP", "ICMS"},  // 91
    {"BDALQFCP", "PFCP", "ICMS"},  // 92
    {"BDBCFCP", "VBC", "ICMS"},  // 93
    {"BDVLRCREDICMSSN", "VCREDICMSSN", "ICMS"},  // 94
    {"BDCREDSN", "PCREDSN", "ICMS"},  // 95
    {"BDICMSDIF", "vICMSDIF", "ICMS"},  // 96
    {"BDUN", "UMED", "PROD"},  // 97
    {"BDQUANT", "QFATURADA", "PROD"},  // 98
    {"BDCCLASS", "CCLASS", "PROD"},  // 99
    {"BDINDDEVOLUCAO", "INDDEVOLUCAO", "PROD"},  // 100
    {"BDTPOP", "TPOP", "VEICPROD"},  // 101
    {"BDCEST", "CEST", "PROD"},  // 102
    {"BDCBNEF", "CBENEF", "PROD"},  // 103
    {"BDCBNEFDESC", "CBENEF", "PROD"},  // 104
    {"BDBCICMSMONO", "qBCMono", "ICMS"},  // 105
    {"BDALIQICMSMONO", "adRemICMS", "ICMS"},  // 106
    {"BDVLRICMSMONO", "vICMSMono", "ICMS"},  // 107
    {"BDBCICMSMONORET", "qBCMonoReten", "ICMS"},  // 108
    {"BDALIQICMSMONORET", "adRemICMSReten", "ICMS"},  // 109
    {"BDVLRICMSMONORET", "vICMSMonoReten", "ICMS"},  // 110
    {"BDBCICMSMONODIF", "qBCMonoDif", "ICMS"},  // 111
    {"BDALIQICMSMONODIF", "adRemICMSDif", "ICMS"},  // 112
    {"BDVLRICMSMONODIF", "vICMSMonoDif", "ICMS"},  // 113
    {"BDBCICMSMONORETANT", "qBCMonoRet", "ICMS"},  // 114
    {"BDALIQICMSMONORETANT", "adRemICMSRet", "ICMS"},  // 115
    {"BDVLRICMSMONORETANT", "vICMSMonoRet", "ICMS"},  // 116
    {"BDVLRCBENEF", "vICMSDeson", "ICMS"},  // 117
    {"BDMOTDESONERACAO", "motDesICMS", "ICMS"},  // 118
    {"BDCODCREDPRES", "cCredPresumido", "GCRED"},  // 119
    {"BDALIQCREDPRESUMIDO", "pCredPresumido", "GCRED"},  // 120
    {"BDVLRCREDPRESUMIDO", "vCredPresumido", "GCRED"},  // 121
    {"BDORDEMPROORIG", "nItem", "det"},  // 122
    {"BDVLRAFRMM", "vAFRMM", "DI"},  // 123
    {"BDIBS_CBS_CODCCLASSTRIB", "CCLASSTRIB", "IBSCBS"},  // 124
    {"BDIBS_CBS_CST", "CST", "IBSCBS"},  // 125
    {"BDIBS_CBS_BASE", "VBC", "GIBSCBS"},  // 126
    {"BDIBS_MUN_REDUCAO", "PREDALIQ", "GRED"},  // 127
    {"BDIBS_MUN_ALIQ_VIGENTE", "PIBSMUN", "GIBSMUN"},  // 128
    {"BDIBS_MUN_ALIQ_MUNICIP", "PALIQEFET", "GIBSMUN"},  // 129
    {"BDIBS_MUN_VALOR_MUNICIP", "VTRIBOP", "GIBSMUN"},  // 130
    {"BDIBS_MUN_ALIQ_DIF", "PDIF", "GDIF"},  // 131
    {"BDIBS_MUN_VALOR_DIF", "VDIF", "GDIF"},  // 132
    {"BDIBS_MUN_VALOR_MUNICIP", "VIBSMUN", "GIBSMUN"},  // 133
    {"BDIBS_MUN_VALOR_DEVOL", "VDEVTRIB", "GDEVTRIB"},  // 134
    {"BDIBS_UF_REDUCAO", "PREDALIQ", "GRED"},  // 135
    {"BDIBS_UF_ALIQ_VIGENTE", "PIBSUF", "GIBSUF"},  // 136
    {"BDIBS_UF_ALIQ_UF", "PALIQEFET", "GIBSUF"},  // 137
    {"BDIBS_UF_VALOR_UF", "VTRIBOP", "GIBSUF"},  // 138
    {"BDIBS_UF_ALIQ_DIF", "PDIF", "GDIF"},  // 139
    {"BDIBS_UF_VALOR_DIF", "VDIF", "GDIF"},  // 140
    {"BDIBS_UF_VALOR_UF", "VIBSUF", "GIBSUF"},  // 141
    {"BDIBS_UF_VALOR_DEVOL", "VDEVTRIB", "GDEVTRIB"},  // 142
    {"BDIBS_CBS_REDUCAO", "PREDALIQ", "GRED"},  // 143
    {"BDIBS_CBS_ALIQ_VIGENTE", "PCBS", "GCBS"},  // 144
    {"BDIBS_CBS_ALIQ_CBS", "PALIQEFET", "GCBS"},  // 145
    {"BDIBS_CBS_VALOR_CBS", "VTRIBOP", "GCBS"},  // 146
    {"BDIBS_CBS_ALIQ_DIF", "PDIF", "GDIF"},  // 147
    {"BDIBS_CBS_VALOR_DIF", "VDIF", "GDIF"},  // 148
    {"BDIBS_CBS_VALOR_CBS", "VCBS", "GCBS"},  // 149
    {"BDIBS_CBS_VALOR_DEVOL", "VDEVTRIB", "GDEVTRIB"},  // 150
    {"BDIBS_PRES_COD_CRED", "CCREDPRES", "GIBSCREDPRES"},  // 151
    {"BDIBS_PRES_ALIQUOTA", "PCREDPRES", "GIBSCREDPRES"},  // 152
    {"BDIBS_PRES_VALOR", "VCREDPRES", "GIBSCREDPRES"},  // 153
    {"BDIBS_PRES_VLR_COND_SUP", "VCREDPRESCONDSUS", "GIBSCREDPRES"},  // 154
    {"BDCBS_PRES_COD_CRED", "CCREDPRES", "GCBSCREDPRES"},  // 155
    {"BDCBS_PRES_ALIQUOTA", "PCREDPRES", "GCBSCREDPRES"},  // 156
    {"BDCBS_PRES_VALOR", "VCREDPRES", "GCBSCREDPRES"},  // 157
    {"BDCBS_PRES_VLR_COND_SUP", "VCREDPRESCONDSUS", "GCBSCREDPRES"},  // 158
    {"BDIBS_MONO_BASE", "QBCMONO", "GMONOPADRAO"},  // 159
    {"BDIBS_MONO_ALIQ", "ADREMIBS", "GMONOPADRAO"},  // 160
    {"BDIBS_MONO_VALOR", "VIBSMONO", "GMONOPADRAO"},  // 161
    {"BDIBS_MONO_BASE_RET", "QBCMONORETEN", "GMONORETEN"},  // 162
    {"BDIBS_MONO_ALIQ_RET", "ADREMIBSRETEN", "GMONORETEN"},  // 163
    {"BDIBS_MONO_VALOR_RET", "VIBSMONORETEN", "GMONORETEN"},  // 164
    {"BDIBS_MONO_BASE_RET_ANT", "QBCMONORET", "GMONORET"},  // 165
    {"BDIBS_MONO_ALIQ_RET_ANT", "ADREMIBSRET", "GMONORET"},  // 166
    {"BDIBS_MONO_VALOR_RET_ANT", "VIBSMONORET", "GMONORET"},  // 167
    {"BDIBS_MONO_BASE_DIFERIDO", "vIBSMono", "GMONOPADRAO"},  // 168
    {"BDIBS_MONO_ALIQ_DIFERIDO", "PDIFIBS", "GMONODIF"},  // 169
    {"BDIBS_MONO_VALOR_DIFERIDO", "VIBSMONODIF", "GMONODIF"},  // 170
    {"BDIBS_MONO_TOTAL", "VTOTIBSMONOITEM", "GTOTMONOITEM"},  // 171
    {"BDCBS_MONO_BASE", "QBCMONO", "GMONOPADRAO"},  // 172
    {"BDCBS_MONO_ALIQ", "ADREMCBS", "GMONOPADRAO"},  // 173
    {"BDCBS_MONO_VALOR", "VCBSMONO", "GMONOPADRAO"},  // 174
    {"BDCBS_MONO_BASE_RET", "QBCMONORETEN", "GMONORETEN"},  // 175
    {"BDCBS_MONO_ALIQ_RET", "ADREMCBSRETEN", "GMONORETEN"},  // 176
    {"BDCBS_MONO_VALOR_RET", "VCBSMONORETEN", "GMONORETEN"},  // 177
    {"BDCBS_MONO_BASE_RET_ANT", "QBCMONORET", "GMONORET"},  // 178
    {"BDCBS_MONO_ALIQ_RET_ANT", "ADREMCBSRET", "GMONORET"},  // 179
    {"BDCBS_MONO_VALOR_RET_ANT", "VCBSMONORET", "GMONORET"},  // 180
    {"BDCBS_MONO_BASE_DIFERIDO", "vCBSMono", "GMONOPADRAO"},  // 181
    {"BDCBS_MONO_ALIQ_DIFERIDO", "PDIFCBS", "GMONODIF"},  // 182
    {"BDCBS_MONO_VALOR_DIFERIDO", "VCBSMONODIF", "GMONODIF"},  // 183
    {"BDCBS_MONO_TOTAL", "VTOTCBSMONOITEM", "GTOTMONOITEM"},  // 184
    {"BDIS_CODCCLASSTRIB", "CCLASSTRIBIS", "IS"},  // 185
    {"BDIS_CST", "CSTIS", "IS"},  // 186
    {"BDIS_UN_TRIB", "UTRIB", "IS"},  // 187
    {"BDIS_ALIQUOTA", "PIS", "IS"},  // 188
    {"BDIS_BASE", "VBCIS", "IS"},  // 189
    {"BDIS_ALIQUOTA_ESPECIFICO", "PISESPEC", "IS"},  // 190
    {"BDIS_BASE_ESPECIFICO", "QTRIB", "IS"},  // 191
    {"BDIS_VALOR_TOTAL", "VIS", "IS"},  // 192
    {"BDINDSEMCST", "INDSEMCST", "IMPOSTO"},  // 193
    {"BDVLRICMSSTDESON", "vICMSSTDeson", "ICMS"},  // 194
    {"BDMOTICMSSTDESON", "motDesICMSST", "ICMS"},  // 195
}};

const std::array<std::string_view, 31> C_CAMPOS_REL_DEFIS{
    "01.Ganhos de capital",
    "02.Quantidade de empregados no início do período abrangido pela declaração",
    "03.Quantidade de empregados no final do período abrangido pela declaração",
    "04.Valor do lucro contábil apurado",
    "05.Receita proveniente de exportação direta",
    "06.Receita proveniente de exportação por meio de comercial exportadora",
    "07.Identificação e rendimentos dos sócios",
    "07.1.Rendimentos isentos pagos ao sócio pela empresa",
    "07.2.Rendimentos tributáveis pagos ao sócio pela empresa",
    "07.3.Percentual de participação do sócio no capital social da empresa no último dia do período abrangido pela declaração",
    "07.4.Imposto de renda retido na fonte sobre os rendimentos pagos ao sócio pela ME/EPP",
    "08.Total de ganhos líquidos auferidos em operações de renda variável",
    "01.Estoque Inicial do período abrangido pela declaração",
    "02.Estoque Final do período abrangido pela declaração",
    "03.Saldo em caixa/banco no início do período abrangido pela declaração",
    "04.Saldo em caixa/banco no final do período abrangido pela declaração",
    "05.Total de aquisições de mercadorias para comercialização ou industrialização no período abrangido pela declaração",
    "05.1.Aquisições no mercado interno",
    "05.2.Importações",
    "06.Total de entradas de mercadorias por transferência para comercialização ou industrialização no período abrangido pela declaração",
    "07.Total de saídas de mercadorias por transferência para comercialização ou industrialização no período abrangido pela declaração",
    "08.Total de devoluções de vendas de mercadorias para comercialização ou industrialização no período abrangido pela declaração",
    "09.Total de entradas (incluídos itens 5, 6 e 8) no período abrangido pela declaração",
    "10.Total de devoluções de compras de mercadorias para comercialização ou industrialização no período abrangido pela declaração",
    "11.Total de despesas no período abrangido pela declaração",
    "12.Total de entradas interestaduais por UF",
    "13.Total de saídas interestaduais por UF",
    "14.Valor de ISS retido na fonte no ano-calendário, por Município",
    "15.Prestação de serviços de comunicação",
    "16.Informações sobre prestação de serviços de transporte de cargas interestadual e/ou intermunicipal com e sem substituição tributária",
    "20.Aquisição de mercadorias de produtores rurais por UF",
};

}  // namespace escrita
