#include "platform/enlace/servidor/ChavesServidor.h"

#include <algorithm>

#include "platform/kvt/dao/BlocoChaves.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/NomesBanco.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

namespace escrita {

namespace {

// One row per key method. The "_Integracao" methods use the key of the same table.
const std::vector<TChaveTabela> cChaves = {
    {"OKA_EMP_TMOVENT", "OKA_EMP_TMOVENT", "BDCHAVE", "BDCODEMP"},
    {"OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAI", "BDCHAVE", "BDCODEMP"},
    {"OKA_EMP_TMOVSER", "OKA_EMP_TMOVSER", "BDCHAVE", "BDCODEMP"},
    {"OKA_EMP_TMOVDECRENDDIRF", "OKA_EMP_TMOVDECRENDDIRF", "BDCHAVE", "BDCODEMP"},
    {"OKA_EMP_TMOVASSDESP2030_40", "OKA_EMP_TMOVASSDESP2030_40", "BDCHAVE", "BDCODEMP"},
    {"OKA_EMP_TBENEFNAOENCONTRADO", "OKA_EMP_TBENEFNAOENCONTRADO", "BDCHAVE", "BDCODEMP"},
    // PER requests and the orders of their compensations (unique in the company, so also in the
    // request); processes of the Reinf contributions; sports events and the orders of their lines.
    {"OKA_EMP_TMOVPER", "OKA_EMP_TMOVPER", "BDCHAVE", "BDCODEMP"},
    {"OKA_EMP_TMOVDCOMP", "OKA_EMP_TMOVDCOMP", "BDORDEM", "BDCODEMP"},
    {"OKA_EMP_TPROCESSO", "OKA_EMP_TPROCESSO", "BDORDEM", "BDCODEMP"},
    {"OKA_EMP_TESPETACULODESPORTIVO", "OKA_EMP_TESPETACULODESPORTIVO", "BDCHAVE", "BDCODEMP"},
    {"OKA_EMP_TESPETACULODESPINGRESSO", "OKA_EMP_TESPETACULODESPINGRESSO", "BDORDEM", "BDCODEMP"},
    {"OKA_EMP_TESPETACULODESPRECEITAS", "OKA_EMP_TESPETACULODESPRECEITAS", "BDORDEM", "BDCODEMP"},
    // CPRB plans of the Reinf and the orders of their adjustment rows (unique in the table).
    {"OKA_BASE_TPLANOCPRBREINF", "OKA_BASE_TPLANOCPRBREINF", "BDCODPLACPRB", ""},
    {"OKA_BASE_TCONFAJUCPRBREINF", "OKA_BASE_TCONFAJUCPRBREINF", "BDORDEM", ""},
    {"OKA_EMP_TMOVDEMAISDOC_F100", "OKA_EMP_TMOVDEMAISDOC_F100", "BDCHAVE", "BDCODEMP"},
    {"OKA_EMP_TAJUAPUPCM220620", "OKA_EMP_TAJUAPUPCM220620", "BDCHAVE", "BDCODEMP"},
    {"OKA_EMP_TMOVSERDSF", "OKA_EMP_TMOVSERDSF", "BDCHAVE", "BDCODEMP"},
    {"OKA_EMP_TDETAJUM225625", "OKA_EMP_TDETAJUM225625", "BDORDEM", "BDCODEMP"},
    {"OKA_EMP_TPROCREFC890", "OKA_EMP_TPROCREFC890", "BDCHAVE", "BDCODEMP"},
    {"OKA_EMP_TMOVVALAGRE1400", "OKA_EMP_TMOVVALAGRE1400", "BDCHAVE", "BDCODEMP"},
    // Readings of ECF machines and the orders of the machines in a company's registry.
    {"RedZ", "OKA_EMP_TREDZ", "BDCHAVE", "BDCODEMP"},
    {"MaquinaMRC", "OKA_BASE_TCADMAQMRC", "BDORDEMMAQ", "BDCODEMP"},
    // Orders of the ECF documents of readings and of their items.
    {"DocECF", "OKA_EMP_TDOCECF", "BDORDEMDOCECF", "BDCODEMP"},
    {"ItemDocECF", "OKA_EMP_TITEMDOCECF", "BDORDEMITEM", "BDCODEMP"},
    // Codes of the SAT equipment of a company's registry.
    {"EQUIPSAT", "OKA_BASE_TEQUIPASAT", "BDCODEQUIPSAT", "BDCODEMP"},
    // Tanks and pumps of a fuel station's registry (nozzles are numbered per pump in the client).
    {"Tanque", "OKA_EMP_TCADTANQUE", "BDCODTANQUE", "BDCODEMP"},
    {"Bomba", "OKA_EMP_TCADBOMBA", "BDCODBOMBA", "BDCODEMP"},
    {"Lacre", "", "", ""},
    // Fuel movements by tank, inventories and card operations (1601) of a company.
    {"MovComb", "OKA_EMP_TMOVCOMB", "BDCHAVE", "BDCODEMP"},
    {"Inventario", "OKA_EMP_TMOVINV", "BDCHAVE", "BDCODEMP"},
    {"OpeCartao1601", "OKA_EMP_TMOVOPECARTAO1601", "BDCHAVE", "BDCODEMP"},
    // Real-estate operations, and the orders of their payments and costs (unique in the company, so
    // also inside their operation and payment).
    {"OpImobF200", "OKA_EMP_TMOVOPIMOBILIARIA_F200", "BDCHAVE", "BDCODEMP"},
    {"OpImobF200Pgto", "OKA_EMP_TMOVOPIMOBI_F200_PGTO", "BDORDEMPGTO", "BDCODEMP"},
    {"OpImobCusIncor", "OKA_EMP_TMOVOPIMOBCUSINCOR", "BDORDEMCUSTO", "BDCODEMP"},
    {"OpImobCusOrca", "OKA_EMP_TMOVOPIMOBCUSORCA", "BDORDEMCUSTO", "BDCODEMP"},
    {"OKA_BASE_TTABINFAD52", "OKA_BASE_TTABINFAD52", "BDORDEM52", ""},
    // E115 declaratory values of every origin, and the actions of the E115 plans.
    {"OKA_EMP_TAJUICMSE115", "OKA_EMP_TAJUICMSE115", "BDORDEME115", "BDCODEMP"},
    {"AcoesE115", "OKA_BASE_TACOESIMPE115", "BDCHAVE", ""},
    // Orders of the block-E records of a company: adjustments E111, E220 and E311 (their details
    // are numbered inside their adjustment), obligations E116, E250 and E316, and the documents of
    // the IPI adjustments (E531; unique in the company, so also inside their adjustment).
    {"OKA_EMP_TAJUICMSE111", "OKA_EMP_TAJUICMSE111", "BDORDEME111220", "BDCODEMP"},
    {"OKA_EMP_TAJUICMSSTE220", "OKA_EMP_TAJUICMSSTE220", "BDORDEME111220", "BDCODEMP"},
    {"OKA_EMP_TAJUICMSSTE311", "OKA_EMP_TAJUICMSSTE311", "BDORDEME111220", "BDCODEMP"},
    {"OKA_EMP_TAJUICMSE116", "OKA_EMP_TAJUICMSE116", "BDORDEME116250", "BDCODEMP"},
    {"OKA_EMP_TAJUICMSSTE250", "OKA_EMP_TAJUICMSSTE250", "BDORDEME116250", "BDCODEMP"},
    {"OKA_EMP_TAJUICMSSTE316", "OKA_EMP_TAJUICMSSTE316", "BDORDEME116250", "BDCODEMP"},
    {"OKA_EMP_TAJUSTEIPIE531", "OKA_EMP_TAJUSTEIPIE531", "BDORDEM", "BDCODEMP"},
    {"SaiFunrural", "OKA_EMP_TMOVSAIFUNRURAL", "BDCHAVE", "BDCODEMP"},
    // Simples Nacional: configurations by nature and by municipal activity and their tax rows
    // (numbers unique in their table), and the company's ICMS base reductions.
    {"SNNatureza", "OKA_BASE_TNATOPCONFSN", "BDCODCONFSN", ""},
    {"SNNaturezaTrib", "OKA_BASE_TNATOPCONFSN_TRIB", "BDORDEMTRIB", ""},
    {"SNAtividadeMun", "OKA_BASE_TCONFATVMSN", "BDCODCONFATVMSN", ""},
    {"SNAtividadeMunTrib", "OKA_BASE_TCONFATVMSN_TRIB", "BDORDEMATVTRIB", ""},
    {"RedBCICMSSN", "OKA_EMP_TTABREDBCICMSSN", "BDCHAVE", "BDCODEMP"},
    {"PlanilhaSNDeb", "OKA_EMP_TPLANILHASNDEB", "BDCODPLASN", "BDCODEMP"},
    {"PlanilhaSNCred", "OKA_EMP_TPLANILHASNCRED", "BDCODPLASN", "BDCODEMP"},
    {"OKA_BASE_TTIPOCOMPETICAO", "OKA_BASE_TTIPOCOMPETICAO", "BDCODCOMP", ""},
    {"OKA_INT_TRETENCAO", "OKA_INT_TRETENCAO", "BDCODIGO", ""},
    {"Observacao", "OKA_BASE_TOBSERVACAO", "BDCODOBS", ""},
    // Exchange plans and their rows (numbered inside their plan: the plan stands in the company's place).
    {"PlanoTroca", "OKA_BASE_TPLATROCA", "BDCODPLATROCA", ""},
    {"AcoesTroca", "OKA_BASE_TPLANOACOESTROCA", "BDCHAVE", "BDCODPLATROCA"},
    // State adjustment-code plans: plan codes, action rows (numbered inside their plan) and the
    // legal complements of Santa Catarina.
    {"OKA_BASE_TPLANOCATSP", "OKA_BASE_TPLANOCATSP", "BDCODPLACATSP", ""},
    {"OKA_BASE_TPLANOSEFSC", "OKA_BASE_TPLANOSEFSC", "BDCODPLASEFSC", ""},
    {"OKA_BASE_TPLANOC177", "OKA_BASE_TPLANOC177", "BDCODPLAC177", ""},
    {"OKA_BASE_TPLANOAJUSTE", "OKA_BASE_TPLANOAJUSTE", "BDCODPLAAJUSTE", ""},
    {"OKA_BASE_TPLANOACOESCATSP", "OKA_BASE_TPLANOACOESCATSP", "BDCHAVE", "BDCODPLACATSP"},
    {"OKA_BASE_TPLANOACOESSEFSC", "OKA_BASE_TPLANOACOESSEFSC", "BDCHAVE", "BDCODPLASEFSC"},
    {"OKA_BASE_TPLANOACOESC177", "OKA_BASE_TPLANOACOESC177", "BDCHAVE", "BDCODPLAC177"},
    {"OKA_BASE_TPLANOACOESAJUSTE", "OKA_BASE_TPLANOACOESAJUSTE", "BDCHAVE", "BDCODPLAAJUSTE"},
    {"OKA_BASE_TCOMPLEMENTOAJUSTESC", "OKA_BASE_TCOMPLEMENTOAJUSTESC", "BDCODCOMPAJU", ""},
    // Lines of the CAT 42 plans of São Paulo (numbered inside their plan).
    {"OKA_BASE_TPLANOACOESCAT42SP", "OKA_BASE_TPLANOACOESCAT42SP", "BDCHAVE", "BDCODPLACAT42SP"},
    // CFOP conversion plans and their rows (numbered inside their plan).
    {"PlanoTrocaCFOP", "OKA_BASE_TPLANOCFOP", "BDCODPLACFOP", ""},
    {"AcoesTrocaCFOP", "OKA_BASE_TPLANOCFOPCONF", "BDCHAVE", "BDCODPLACFOP"},
    // Configurations of the composed base of the rate differential (linked to companies apart).
    {"DIFALIQ", "OKA_INT_TDIFALIQ", "BDCODIGO", ""},
    {"OcorrenciaGIASP", "OKA_EMP_TMOVOCO_GIASP", "BDCHAVEOCOGIASP", "BDCODEMP"},
    {"OcorrenciaGIAES", "OKA_EMP_TOCOGIAES", "BDORDEM", "BDCODEMP"},
    {"OcorrenciaGIAPR", "OKA_EMP_TOCOGIAPR", "BDORDEM", "BDCODEMP"},
    {"OcorrenciaGIARJ", "OKA_EMP_TOCOGIARJ", "BDORDEM", "BDCODEMP"},
    {"OcorrenciaGIARO", "OKA_EMP_TOCOGIARO", "BDORDEM", "BDCODEMP"},
    // GIA-ST: adjustment entries of a company and formula fields of a configuration's quadro.
    {"OKA_EMP_TLANAJUGIAST", "OKA_EMP_TLANAJUGIAST", "BDCHAVE", "BDCODEMP"},
    {"OKA_BASE_TCONFGIASTFORM", "OKA_BASE_TCONFGIASTFORM", "BDNUMCAMPO", ""},
    {"OcorrenciaDAPI070", "OKA_EMP_TOCOMG070", "BDCHAVE", "BDCODEMP"},
    // MVA rows of Santa Catarina: BDORDEMMVA per company.
    {"OKA_EMP_TMOVMVASC", "OKA_EMP_TMOVMVASC", "BDORDEMMVA", "BDCODEMP"},
    {"Informacao_Complementar", "OKA_BASE_TCADINFCOM", "BDORDEMINFCOM", ""},
    // Notes of the payroll product written from import sessions. The block lies above every stored
    // key of the table, so one block serves the rows of every company of a session.
    {"HDW_EMP_TCOMERCNFPRODRURAL", "HDW_EMP_TCOMERCNFPRODRURAL", "BDCHAVE", ""},
    {"HDWF_EMP_TNFPRODRURAL", "HDWF_EMP_TNFPRODRURAL", "BDCHAVE", ""},
    {"HDWF_EMP_TNFCONT", "HDWF_EMP_TNFCONT", "BDCHAVE", ""},
    {"HDWF_EMP_TNOTASFISCAIS", "HDWF_EMP_TNOTASFISCAIS", "BDCHAVE", ""},
    // Settlement numbers of installments, one sequence per entry kind.
    {"PgtoParcelaEnt", "OKA_EMP_TMOVENTPARPGTO", "BDCODPGTOPAR", "BDCODEMP"},
    {"PgtoParcelaSai", "OKA_EMP_TMOVSAIPARPGTO", "BDCODPGTOPAR", "BDCODEMP"},
    {"PgtoParcelaSer", "OKA_EMP_TMOVSERPARPGTO", "BDCODPGTOPAR", "BDCODEMP"},
    {"PgtoParcelaDemDoc", "OKA_EMP_TMOVF100PARPGTO", "BDCODPGTOPAR", "BDCODEMP"},
    // Numbers of grouped settlement postings of a company.
    {"ContabAgrupBaixaParc", "TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC", "BDORDEMAGRUP", "BDCODEMP"},
    // Filter keys and action orders of the automatic cost-centre plans (shared registries).
    {"PlanoCCFiltro", "OKA_BASE_TPLANOFILTROSCCAUTO", "BDCHAVE", ""},
    {"PlanoCCAcao", "OKA_BASE_TPLANOACOESCCAUTO", "BDORDEM", ""},
    // Accounting numbers of the accounting product's postings.
    {"TransacaoContabil", "", "", ""},
    {"LancamentoContabil", "QNAB_EMPRESAS_TLAN", "BDCHAVE", "BDCODEMP"},
    // Analytic C850 rows of CF-e SAT coupons: BDCODIGO per company.
    {"OKA_EMP_TC850SAI", "OKA_EMP_TC850SAI", "BDCODIGO", "BDCODEMP"},
    // Withholdings recorded without a fiscal document (source of register F600).
    {"CompensacaoRetencoes", "OKA_EMP_TMOVCOMPRET", "BDCHAVE", "BDCODEMP"},
    // Block M values typed by the user (EFD Contribuições): credit adjustments M110/M510, cooperatives
    // M211/M611, base adjustments M215/M615, deferrals M230/M630 and M300/M700, F700 deductions.
    {"OKA_EMP_TCREDAJU_M110_M510", "OKA_EMP_TCREDAJU_M110_M510", "BDCHAVE", "BDCODEMP"},
    // Opening-stock credits (register F150).
    {"OKA_EMP_TCREDESTOQF150", "OKA_EMP_TCREDESTOQF150", "BDCHAVE", "BDCODEMP"},
    {"OKA_EMP_TSOCCOOPM211M611", "OKA_EMP_TSOCCOOPM211M611", "BDCHAVE", "BDCODEMP"},
    {"OKA_EMP_TLANAJUM215_M615", "OKA_EMP_TLANAJUM215_M615", "BDCHAVE", "BDCODEMP"},
    {"OKA_EMP_TAJUSTEEFDC", "OKA_EMP_TAJUSTEEFDC", "BDCHAVE", "BDCODEMP"},
    {"OKA_EMP_TLANAJU_R2060", "OKA_EMP_TLANAJU_R2060", "BDCHAVE", "BDCODEMP"},
    {"OKA_EMP_TINFADIDEFM230630", "OKA_EMP_TINFADIDEFM230630", "BDCHAVE", "BDCODEMP"},
    {"OKA_EMP_TINFADIDEFM300M700", "OKA_EMP_TINFADIDEFM300M700", "BDCHAVE", "BDCODEMP"},
    {"OKA_EMP_TORIDEDF700", "OKA_EMP_TORIDEDF700", "BDCHAVE", "BDCODEMP"},
    // Opening balances of block M (records 1100/1500, 1300/1700) and the user's credit-control entries.
    {"OKA_EMP_TSALDOSBLOCOM", "OKA_EMP_TSALDOSBLOCOM", "BDCHAVE", "BDCODEMP"},
    {"OKA_EMP_TCONTROLE_CREDITO", "OKA_EMP_TCONTROLE_CREDITO", "BDCHAVE", "BDCODEMP"},
    // Financial-institution revenue entries (block I) and the orders of their details.
    {"MovFinI100", "OKA_EMP_TMOVFINI100", "BDCHAVE", "BDCODEMP"},
    {"MovFinI200", "OKA_EMP_TMOVFIN_I200", "BDORDEMI200", "BDCODEMP"},
    // Registries of the municipal ISS declarations: legal bases, uniprofessional-society rows (one
    // number over every city) and the professionals of a company.
    {"BaseLegal", "OKA_BASE_TCADBASELEGAL", "BDORDEM", ""},
    {"SociedadeISSUni", "OKA_BASE_TSOCIEDADE_ISSUNI", "BDORDEM", ""},
    {"FuncionarioISSUni", "OKA_EMP_TCADFUNCIONARIO_ISSUNI", "BDCHAVE", "BDCODEMP"},
    {"OKA_EMP_TAJUISSB460", "OKA_EMP_TAJUISSB460", "BDCHAVE", "BDCODEMP"},
    {"OKA_EMP_TCADFACORING", "OKA_EMP_TCADFACORING", "BDORDEM", "BDCODEMP"},
    {"Outras_Receitas", "OKA_EMP_TMOVOREC", "BDCHAVEOREC", "BDCODEMP"},
    // ICMS sub-assessments: adjustments (1921), their process information and documents (orders of
    // the company, so also unique inside their adjustment), the 1900 plans and plan rows, and the
    // rows of the companies' 1900 configurations. The obligations (1926) run per company and
    // sub-assessment (SP_RESERVA_ORDEM1926).
    {"MovAju1921", "OKA_EMP_TMOVAJU1921", "BDORDEM1921", "BDCODEMP"},
    {"MovAju1922", "OKA_EMP_TMOVAJU1922", "BDORDEM1922", "BDCODEMP"},
    {"MovAju1923", "OKA_EMP_TMOVAJU1923", "BDORDEM1923", "BDCODEMP"},
    {"PlaConf1900", "OKA_BASE_TPLACONF1900", "BDCODPLANCONF1900", ""},
    {"PlanoAcoesConf1900", "OKA_BASE_TPLANOACOESCONF1900", "BDCHAVE", ""},
    {"SpedIcmsConf1900", "OKA_INT_TSPEDICMSCONF1900", "BDORDEMCONF1900", "BDCODEMP"},
    // Declaration configurations: quadro codes of the state quadro tables, field numbers of the
    // state formula tables (MetodosQuadrosGIA.cpp), DIME balances and quadro 15 entries.
    {"QuadroDIME", "OKA_ESTADOS_TCONFDIMEQ", "BDCODQDIME", ""},
    {"QuadroGIASP", "OKA_ESTADOS_TCONFGIASPQ", "BDCODQUADRO", ""},
    {"QuadroGIAMG", "OKA_ESTADOS_TCONFGIAMGQ", "BDCODQUADRO", ""},
    {"QuadroGIAES", "OKA_ESTADOS_TCONFGIAESQ", "BDCODQUADRO", ""},
    {"QuadroGIARJ", "OKA_ESTADOS_TCONFGIARJQ", "BDCODQUADRO", ""},
    {"QuadroGIAPR", "OKA_ESTADOS_TCONFGIAPRQ", "BDCODQUADRO", ""},
    {"QuadroGIARO", "OKA_ESTADOS_TCONFGIAROQ", "BDCODQUADRO", ""},
    {"QuadroGIADF", "OKA_ESTADOS_TCONFGIADFQ", "BDCODQUADRO", ""},
    {"QuadroGIATO", "OKA_ESTADOS_TCONFGIATOQ", "BDCODQUADRO", ""},
    {"CampoDIME", "OKA_ESTADOS_TCONFDIMEFORM", "BDNUMCAMPODIME", ""},
    {"CampoGIAMGIX", "OKA_ESTADOS_TCONFGIAMGIX", "BDNUMCAMPO", ""},
    // Codes of new state configuration plans and field numbers of the GIA formula tables.
    {"ConfGIASP", "OKA_ESTADOS_TCONFGIASP", "BDCODCONF", ""},
    {"ConfGIAMG", "OKA_ESTADOS_TCONFGIAMG", "BDCODCONF", ""},
    {"ConfGIAES", "OKA_ESTADOS_TCONFGIAES", "BDCODCONF", ""},
    {"ConfGIARJ", "OKA_ESTADOS_TCONFGIARJ", "BDCODCONF", ""},
    {"ConfGIAPR", "OKA_ESTADOS_TCONFGIAPR", "BDCODCONF", ""},
    {"ConfGIARO", "OKA_ESTADOS_TCONFGIARO", "BDCODCONF", ""},
    {"ConfGIADF", "OKA_ESTADOS_TCONFGIADF", "BDCODCONF", ""},
    {"ConfGIAMS", "OKA_ESTADOS_TCONFGIAMS", "BDCODCONF", ""},
    {"ConfGIAMT", "OKA_ESTADOS_TCONFGIAMT", "BDCODCONF", ""},
    {"ConfGIARN", "OKA_ESTADOS_TCONFGIARN", "BDCODCONF", ""},
    {"ConfGIARS", "OKA_ESTADOS_TCONFGIARS", "BDCODCONF", ""},
    {"ConfGIATO", "OKA_ESTADOS_TCONFGIATO", "BDCODCONF", ""},
    {"ConfDIME", "OKA_ESTADOS_TCONFDIMESC", "BDCODCONFDIMESC", ""},
    {"CampoGIASP", "OKA_ESTADOS_TCONFGIASPFORM", "BDNUMCAMPO", ""},
    {"CampoGIAMG", "OKA_ESTADOS_TCONFGIAMGFORM", "BDNUMCAMPO", ""},
    {"CampoGIAES", "OKA_ESTADOS_TCONFGIAESFORM", "BDNUMCAMPO", ""},
    {"CampoGIARJ", "OKA_ESTADOS_TCONFGIARJFORM", "BDNUMCAMPO", ""},
    {"CampoGIAPR", "OKA_ESTADOS_TCONFGIAPRFORM", "BDNUMCAMPO", ""},
    {"CampoGIARO", "OKA_ESTADOS_TCONFGIAROFORM", "BDNUMCAMPO", ""},
    {"CampoGIADF", "OKA_ESTADOS_TCONFGIADFFORM", "BDNUMCAMPO", ""},
    {"CampoGIAMS", "OKA_ESTADOS_TCONFGIAMSFORM", "BDNUMCAMPO", ""},
    {"CampoGIAMT", "OKA_ESTADOS_TCONFGIAMTFORM", "BDNUMCAMPO", ""},
    {"CampoGIARN", "OKA_ESTADOS_TCONFGIARNFORM", "BDNUMCAMPO", ""},
    {"CampoGIARS", "OKA_ESTADOS_TCONFGIARSFORM", "BDNUMCAMPO", ""},
    {"CampoGIATO", "OKA_ESTADOS_TCONFGIATOFORM", "BDNUMCAMPO", ""},
    {"SaldoGiaSC", "OKA_EMP_TSALDOGIASC", "BDCHAVE", "BDCODEMP"},
    {"DimeGerQ15", "OKA_EMP_TDIMEGERQ15", "BDORDEM", "BDCODEMP"},
    {"DebEspDIMEQ10", "OKA_EMP_TDIMEGERDEBESP", "BDORDEM", "BDCODEMP"},
    // Numbers of the EFD ICMS/IPI export parameter sets of a company.
    {"ConfExpSpedFiscal", "OKA_INT_TSPEDICMS", "BDCODIGO", "BDCODEMP"},
    // Sets of fields saved on the global replace screens.
    {"TelaTrocaGlobalEnt", "OKA_EMP_TTELATROCAGLOBALENT", "BDCHAVE", "BDCODEMP"},
    {"TelaTrocaGlobalSai", "OKA_EMP_TTELATROCAGLOBALSAI", "BDCHAVE", "BDCODEMP"},
    {"TelaTrocaGlobalSer", "OKA_EMP_TTELATROCAGLOBALSER", "BDCHAVE", "BDCODEMP"},
    {"TelaTrocaGlobalDemDoc", "OKA_EMP_TTELATROCAGLOBALDEMDOC", "BDCHAVE", "BDCODEMP"},
    {"TelaTrocaGlobalMovInv", "OKA_EMP_TTELATROCAGLOBALMOVINV", "BDCHAVE", "BDCODEMP"},
    // Fields of the GIA of Rio Grande do Sul an E115 code can point to.
    {"GIARSCampo", "OKA_BASE_TCAMPOGIAE115", "BDCODCAMPOGIARS", ""},
    // Quadro codes of the GIA-ST and DECLAN-RJ configurations.
    {"QGIAST", "OKA_BASE_TCONFGIASTQ", "BDCODQGIAST", ""},
    {"QDECLANRJ", "OKA_BASE_TCONFDECLANRJQ", "BDCODQDECLANRJ", ""},
    // Saved set-ups of the conference-report screens (every row of one set-up shares its key).
    {"TelaRelConf", "OKA_BASE_TCONF_RELCONFNOTAS", "BDCHAVE", ""},
    // Card operations per operator (1600) of a company.
    {"OKA_EMP_TMOVOPECARTAO", "OKA_EMP_TMOVOPECARTAO", "BDCHAVE", "BDCODEMP"},
    // Block K header registers of a company (their children are numbered inside the header).
    {"EtqEscrituradoK200", "OKA_EMP_TMOVK200", "BDCHAVE", "BDCODEMP"},
    {"MovInternoK220", "OKA_EMP_TMOVESTOQUEK220", "BDCHAVE", "BDCODEMP"},
    {"LancamentoK230_K250", "OKA_EMP_TMOVK230_K250", "BDCHAVE", "BDCODEMP"},
    {"K210", "OKA_EMP_TMOVK210", "BDCHAVE", "BDCODEMP"},
    {"K260", "OKA_EMP_TMOVK260", "BDCHAVE", "BDCODEMP"},
    {"K270", "OKA_EMP_TMOVK270", "BDCHAVE", "BDCODEMP"},
    {"K280", "OKA_EMP_TMOVK280", "BDCHAVE", "BDCODEMP"},
    // Joint production headers of a company (K290, K300).
    {"OKA_EMP_TMOVK290", "OKA_EMP_TMOVK290", "BDCHAVE", "BDCODEMP"},
    {"OKA_EMP_TMOVK300", "OKA_EMP_TMOVK300", "BDCHAVE", "BDCODEMP"},
    // Exports (1100) of a company.
    {"OKA_EMP_TMOVEXP", "OKA_EMP_TMOVEXP", "BDCHAVE", "BDCODEMP"},
    // Orders of the acquirers and of the cancellation refunds of real-estate operations (unique in
    // the company, so also inside their operation).
    {"OpImobAdquirente", "OKA_EMP_TMOVADQUIRENTE", "BDORDEM", "BDCODEMP"},
    {"OpImobDistrato", "OKA_EMP_TMOV_OP_IMOB_DISTRATO_PGTO", "BDORDEM", "BDCODEMP"},
    // Daily movement summaries of a company (the codes the D400 rows refer to).
    {"OKA_EMP_TRESMOVDIARIO", "OKA_EMP_TRESMOVDIARIO", "BDCODIGO", "BDCODEMP"},
    // Developers of a company's real-estate developments.
    {"OKA_EMP_TCADINCORPORADORA", "OKA_EMP_TCADINCORPORADORA", "BDCODINCORP", "BDCODEMP"},
    // Codes of a company's real-estate developments given at the confirmation of their import.
    {"Empreendimento", "OKA_EMP_TCADEMPREENDIMENTO", "BDCODEMPREENDIMENTO", "BDCODEMP"},
    // Keys of a company's real-estate contracts given at the confirmation of their import.
    {"ContratoImob", "TCONTRATO_IMOBILIARIO", "BDCHAVE", "BDCODEMP"},
    // Keys of the DRCST plans' rows and orders of their filter lines.
    {"PlanoAcoesConfDRCST", "OKA_BASE_TPLANOACOESCONFDRCST", "BDCHAVE", ""},
    {"VincCodPlanoDRCST", "OKA_BASE_TVINCCODPLANODRCST", "BDORDEM", ""},
    // Keys of the ADRC-ST plans' rows and orders of their linked data.
    {"PlanoAcoesConfADRCST", "OKA_BASE_TPLANOACOESCONFADRCST", "BDCHAVE", ""},
    {"VincCodPlanoADRCST", "OKA_BASE_TVINCCODPLANOADRCST", "BDORDEM", ""},
    // Codes of the 1250 plans and keys of their rows (unique in the table, so also in their plan).
    {"PlaConf1250", "OKA_BASE_TPLACONF1250", "BDCODPLANCONF1200", ""},
    {"PlanoAcoesConf1250", "OKA_BASE_TPLANOACOESCONF1250", "BDCHAVE", ""},
    // Rows of a company's fiscal-incentive configurations (their order is kept equal to BDCHAVE).
    {"SpedIcmsConf1960", "OKA_INT_TSPEDICMSCONF1960", "BDCHAVE", "BDCODEMP"},
    {"SpedIcmsConf1970", "OKA_INT_TSPEDICMSCONF1970", "BDCHAVE", "BDCODEMP"},
    {"SpedIcmsConf1980", "OKA_INT_TSPEDICMSCONF1980", "BDCHAVE", "BDCODEMP"},
    // ICMS credit controls (1200) of a company; their uses (1210) are numbered inside them.
    {"OKA_EMP_TICMSSPED1200", "OKA_EMP_TICMSSPED1200", "BDCHAVE", "BDCODEMP"},
    // e-CredAc provisions, a company's e-CredAc framings and its e-CredRural credit adjustments.
    {"EnqLegal", "OKA_BASE_TENQLEGAL", "BDCODLEGAL", ""},
    {"EnqLegalECredAc", "OKA_EMP_TENQLEGAL_ECREDAC", "BDCODENQLEGAL", "BDCODEMP"},
    {"AjuECredRural", "OKA_EMP_TAJUECREDRURAL", "BDORDEMAJU", "BDCODEMP"},
};

bool SequenciaExiste(TConexaoBanco& prConexao, const std::string& prSequencia) {
  Variant w = prConexao.ValorSQL("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = '" + prSequencia + "'");
  return w.AsInt64() > 0;
}

}  // namespace

const std::vector<TChaveTabela>& ChavesTabelas() { return cChaves; }

const TChaveTabela* ProcuraChaveTabela(std::string_view prNome) {
  for (const auto& c : cChaves)
    if (SameText(c.Nome, prNome)) return &c;
  return nullptr;
}

std::string NomeSequenciaChave(std::string_view prNome) {
  const TChaveTabela* c = ProcuraChaveTabela(prNome);
  std::string wNome = "GEN_CHAVE_" + std::string(c ? c->Nome : prNome);
  return NomeFisico(wNome);
}

int64_t ReservaChaves(TConexaoBanco& prConexao, std::string_view prNome, int prEmpresa, int prQuantidade) {
  const TChaveTabela* wChave = ProcuraChaveTabela(prNome);
  if (!wChave) throw EDatabaseError("Método de chave desconhecido no servidor: GetChave_" + std::string(prNome) + ".");
  if (prQuantidade < 1)
    throw EDatabaseError("Quantidade de chaves inválida (" + std::to_string(prQuantidade) + ") em GetChave_" +
                         std::string(wChave->Nome) + ".");
  const std::string wSequencia = NomeSequenciaChave(wChave->Nome);
  // The sequences are created with the schema: creating one on first use would let two connections
  // race and hand out the same keys.
  try {
    return ReservaBlocoChaves(prConexao, wSequencia, {wChave->Tabela, wChave->CampoChave, wChave->CampoEmpresa},
                              prEmpresa, prQuantidade);
  } catch (const EDatabaseError&) {
    if (!SequenciaExiste(prConexao, wSequencia))
      throw EDatabaseError("A sequência de chaves " + wSequencia +
                           " não existe no banco de dados: o esquema do banco está desatualizado.");
    throw;
  }
}

int64_t UltimaChaveReservada(TConexaoBanco& prConexao, std::string_view prNome) {
  const TChaveTabela* wChave = ProcuraChaveTabela(prNome);
  if (!wChave) throw EDatabaseError("Método de chave desconhecido no servidor: GetChave_" + std::string(prNome) + ".");
  // GEN_ID with an increment of 0 reads the sequence without moving it.
  return prConexao.GenId(NomeSequenciaChave(wChave->Nome), 0);
}

}  // namespace escrita
