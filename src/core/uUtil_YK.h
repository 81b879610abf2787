#pragma once
// Fixed texts of the shared enumerations and the fill of combo boxes with them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/uYKTypes.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

class TComboBox;
class TComponent;
class TCustomEdit;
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

// ---- screens of entries and state declarations ------------------------------------------------

// A name-value pair of a report row: {column or "BDTABLE" or "BDAUD", value}.
using TParNomeValor = std::array<std::string, 2>;

// Opens the entry screen of the movement a report row belongs to, positioned on that row: the pair
// "BDTABLE" names the table (exactly, one of the tables the entry screens serve); the other pairs
// name columns of that table with the values identifying the row (as the report read them: numbers,
// or texts between single quotes); "BDAUD" is a text the screen shows as an extra column. The
// query is built only from columns of that table with values typed by the column's kind, so a
// report row never supplies SQL. The screen gets a TConsultaGrupoDAO (owned by prOwner) opened on
// the row. Raises with a one-line message when the table pair is missing, the table is not one of
// the entry screens', a column is not of the table or a value does not fit its column.
void GetTelaLancamento(TComponent* prOwner, const std::vector<TParNomeValor>& prDados);

// The screen (class name) of the entry table, empty when none serves it (exact comparison).
std::string GetTelaDaTabelaLancamento(const std::string& prTabela);

class TProcessosGIA {
public:
  TProcessosGIA() = delete;
  // Opens the GIA or DIME screen of the state whose code contains prUF (upper-cased; the first
  // state found) for formulas, assessment, consultation or balance posting. A combination without
  // screen opens nothing.
  static void getProcessoGIA(TComponent* prSelf, TComponent* prOwner, const std::string& prUF,
                             TTipoProcessoGIA prTipo);
};

// ---- statements of the payroll links and of the payment-condition replacement ---------------

// The call that copies the Funrural rows of import session prSessao (outgoing entries when
// prIsSaida) to the payroll notes, with the first key of the block reserved for them (as many keys
// as the session has rows, whatever their companies); empty, and no key reserved, without rows.
std::string GetIntegracaoFolha(TComponent* prOwner, int prSessao, bool prIsSaida);
// The call that gives the withholding rows of session prSessao of kind prTipLan ("ENT" or "SER")
// not yet in a payroll DARF their payroll notes, with the first key of the block reserved for
// them; empty without such rows. Any other kind raises.
std::string GetIntegracaoFolhaTNFCONT(const std::string& prTipLan, TComponent* prOwner, int prSessao);

class TTrocaTemp {
public:
  TTrocaTemp() = delete;
  // The insert-select recording, for the entries of the replacement whose condition is
  // prCondPgtoDe, the new condition, the payment plan (a quoted text) and the due-date value.
  // prTabela must be an entry table with a payment condition (or its session table).
  static std::string GetInsertParcelas_CondPgto(int prCodEmp, int prChaveMin, int prChaveMax, int prCondPgtoDe,
                                                int prCondPgtoPara, const std::string& prCodigoPla,
                                                const std::string& prTabela, int prDataVencto);
  // The delete of the installments of the entries whose condition changes (unless the new
  // condition is 1 and the installments are kept). prTabelaPar must be an installment table (or
  // its session table); a session table without session gives the empty text.
  static std::string GetDeleteParcelas_CondPgto(int prCodEmp, int prChaveMin, int prChaveMax,
                                                const std::string& prTabelaPar, int prSessao);
};

// ---- parameter records of the DCTF and DACON exports -----------------------------------------

class TDadosDCTFExp : public TObject {
public:
  bool ConfiguracaoValida = false;
  int CODEMP = 0;
  int CODIGO = 0;
  int CODQUAL = 0;
  int CODLUCRO = 0;
  int REFERENCIA = 0;
  int TPDECLARACAO = 0;
  std::string NUMRECIBO;
  int SITUACAO = 0;
  TDateTime DTEVENTO;
  bool LEVBALANCO = false;
  bool COMDEBSCP = false;
  bool DCTFSEMANOANT = false;
  bool INIATVMESDEC = false;
  int Lei12_973_2014 = 0;
  int BDSITPJMESDEC = 0;
  int CRIVARMCAM = 0;
  int PJINATIVA = 0;

  // True when any field but ConfiguracaoValida differs from its initial value.
  bool DadosInicializados() const;
  // The regime code of the file: CODLUCRO - 1 up to 6, CODLUCRO + 1 above; "0" when negative.
  std::string GetCODLUCRO() const;
  // The UPDATE OR INSERT that stores the record in OKA_INT_TDCTF.
  std::string GetSQLInsertOrUpdate() const;
};

class TDadosDaconExp : public TObject {
public:
  TDateTime dtDATASITESPECIAL;
  TDateTime dtDATAINCLUSIMPLES;
  TDateTime dtDATADESENQ;
  int cbQUALIFICACAO = 0;
  int cbPERIODO = 0;
  int cbSITESPECIAL = 0;
  int cbDESENQUADRA = 0;
  int cbTIPOENTIDADE = 0;
  int cbINCLUSIMPLES = 0;
  int cbREGIMEAPU = 0;
  int cbAPUCRED = 0;
  int CBAPUCONTRIB = 0;
  int cbAPUPROCONTRIB = 0;
  int cbAPURCAOST = 0;
  int cbAPUPROST = 0;
  int cbDETDOSCRED = 0;
  bool ckCREDTRANF = false;
  bool ckDIFCONTMES = false;
  bool ckDESCMES = false;
  bool ckCONTRIBDEF = false;
  bool ckCREDDEFERIDOS = false;
};


// ---- validation, formatting and decision helpers ---------------------------------------------

class TEdit_Codigo_Search_KVT;
class TEdit_Date_Padrao_KVT;
class TDAOFactory;

// Checks a company selection and a pair of date edits before a report or process runs. True when
// the run may go on; otherwise one message has been shown and the answer is false.
bool ValidaEmpRef(TEdit_Codigo_Search_KVT* prCodEmp, TEdit_Date_Padrao_KVT* prDataIni,
                  TEdit_Date_Padrao_KVT* prDataFim);
// True when a person born on prDataNasc has completed prIdade years on prDataLanc.
bool VerificaAniversario(int prIdade, TDateTime prDataNasc, TDateTime prDataLanc);

class TIndicadorOrigemSped {
public:
  TIndicadorOrigemSped() = delete;
  // True (after the message, with the focus on the edit) when the origin is 0 (Sefaz) and the
  // process number is empty; the caller goes on only on false.
  static bool ValidaOrigemProcesso(int prIndicadorOrigem, TCustomEdit* prEditNumProc);
};

class TFieldsContainer;
// Marks the fields BDCHAVE and BDORDEM of the container as required when the key edit holds a
// code above 0, as not required otherwise (an entry being edited must keep its key and order).
void SetRequeredCamposNaAlteracaoSN(TFieldsContainer* prFC, TEdit_Codigo_Search_KVT* prEdChave);

// Runs the search of every code-search edit owned by prOwner that holds a code above 0, accepting
// unregistered codes for the duration.
void ExecutaSearchEdit_Codigo(TComponent* prOwner);

// The state of the keyboard, installed by the host (none: no key is held down).
class TEstadoTeclado {
public:
  virtual ~TEstadoTeclado() = default;
  // The platform's key state of the virtual key (bit 0x80: held down).
  virtual int16_t GetKeyState(int prKey) = 0;
};
// Installs the keyboard service; answers the one installed before.
TEstadoTeclado* SetEstadoTeclado(TEstadoTeclado* prEstado);
// True while the virtual key prKey is held down.
bool GetClicou(int prKey);

// Every character whose code is 33 to 123, 125, 126 or 161 to 255 is kept; any other (blank,
// control characters, "|", 127 to 160, above 255) becomes a blank.
std::string GetASCIIChars(const std::string& prText);
// 12345 -> "123.45"; 7 -> "000.07".
std::string GetMascaraCodigoGiaSP(int prCodigo);
// Drops whole trailing addresses (after the last comma, else the last semicolon) while the text
// is longer than prLength, then cuts it to prLength characters.
std::string VerificaTamanhoEmail(const std::string& prEmail, int prLength);
// The value with prCasas decimals ("." as separator), left-padded with "0" to prPos characters.
std::string StrZero(Currency prNum, int prPos, int prCasas);
// Rounded to prDecimais places on the decimal text of the value (halves away from zero).
double GetArredonda(double prValor, int prDecimais);
// Rounded to 2 places the same way.
Currency GetArredonda(Currency prValor);

// True when the marker file "BDCLI/fiscal.ini" exists in the program folder.
bool ExisteFiscalIni();

// Whether the payroll assessment of the company at reference prRef (YYYYMM) is posted under
// prTipoApuracao, by the company's EFD-Reinf obligation date.
bool LancaApuracaoRH(TComponent* prOwner, int prRef, int prCodEmp, TTipoModApuracao prTipoApuracao);
// Whether a posting of the kind needs, and the configuration row has, its accounts: prDebito and
// prCredito are the accrual accounts of the row.
bool GetTemContasLancESR(int prContaDebito, int prContaCredito, TTipoOnlineNat prTipoNat);

// The freight-indicator table.
class OKA_BASE_TTABINFRETE {
public:
  OKA_BASE_TTABINFRETE() = delete;
  // Opens on prDAO the rows that apply (D100: orders 5 to 8; otherwise by the date's layout; a
  // date 0 opens nothing) and sets its search index to BDORDEMFRETE.
  static void GetPreencheComboBox(TDAOFactory* prDAO, TDateTime prDate, TTipoComboIndFrete prTipoIndFrete);
};

}  // namespace escrita
