#pragma once
// Access keys of electronic fiscal documents (NF-e, NFC-e, CT-e, NF3-e): the 44-character key,
// its check digit, its display mask and the part-by-part check against an entry's data; and the
// list of keys that an imported document mentions.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Component.h"

namespace escrita {
class TDAOFactory;
class TComboBox;
class TCustomEdit;
class TForm;
class TImage;
class TStatusBar;
class TToolButton;
class TWinControl;
}

namespace escrita {
class TComponent;
class TDAOFactory;
class TInconsistencias_KVT;
}  // namespace escrita

namespace escrita {

// Key layout (positions from 1): 1-2 state code (IBGE), 3-6 emission YYMM, 7-20 issuer CNPJ
// (letters allowed), 21-22 model, 23-25 series, 26-34 number, 35-43 not examined, 44 check digit.
//
// Builds the first 34 positions of a key from an entry's parts. A part not given holds "#".
class TChaveNFE {
public:
  static constexpr int cTamanhoChave = 44;
  static constexpr std::string_view cMascara =
      "99-9999-AA.AAA.AAA/AAAA-99-99-999-999.999.999-999.999.999-9;0;";

  TChaveNFE();

  // Sets the six text parts to "#".
  void InicializaVariaveis();

  const std::string& GetSiglaUF() const { return FSiglaUF; }
  void SetSiglaUF(std::string_view prValue);  // trimmed
  const std::string& GetRefEmis() const { return FRefEmis; }
  // YYMM; a value of exactly three characters (YYM) is stored as YY0M ("251" -> "2501").
  void SetRefEmis(std::string_view prValue);
  const std::string& GetCNPJ() const { return FCNPJ; }
  void SetCNPJ(std::string_view prValue);  // trimmed
  const std::string& GetModelo() const { return FModelo; }
  void SetModelo(std::string_view prValue);  // trimmed, "0" on the left to 2 characters
  const std::string& GetSerie() const { return FSerie; }
  void SetSerie(std::string_view prValue);  // trimmed, digits only, "0" on the left to 3 characters
  const std::string& GetNumDoc() const { return FNumDoc; }
  void SetNumDoc(std::string_view prValue);  // trimmed, "0" on the left to TamanhoNumDoc characters
  int GetTamanhoNumDoc() const { return FTamanhoNumDoc; }
  void SetTamanhoNumDoc(int prValue) { FTamanhoNumDoc = prValue; }

  // State code (2), RefEmis (4), CNPJ (14), model (2), series (3) and number (9), each trimmed
  // and cut to its slot, joined without separators. Nothing is padded: a short part makes the
  // text shorter.
  std::string GetPrefixoChaveNFe() const;

  // IBGE code of a state abbreviation (exact upper-case abbreviation), "" for anything else.
  static std::string GetCodificacaoUFNFe(std::string_view prSiglaUF);

  // The key laid into the edit mask (59 characters for a 44-character key). Separators already
  // in the text are dropped first, so a masked key comes back unchanged. A text holding nothing
  // but blanks and punctuation is returned as given.
  static std::string GetMask(std::string_view prNumeroNFE);

  // The key as it is stored and compared: its ASCII letters (upper-cased) and digits, nothing else.
  // A CNPJ of letters and digits puts letters into the key: stripping them to digits would make
  // another, shorter key.
  static std::string SemSinais(std::string_view prChave);
  // The key of a document's Id attribute ("NFe3524...", "CTe...", "CFe...", "ID..."): SemSinais
  // without the letters before the first digit (a key starts with its state's code).
  static std::string DoId(std::string_view prId);

  // True when the key, without punctuation and surrounding blanks, has 44 characters and its
  // 44th is the modulus-11 check digit of the other 43. Never raises.
  static bool ValidarChaveNFE(std::string_view prChaveNFe);
  // True when the key, without punctuation, has 44 characters and all but the issuer's CNPJ
  // (characters 7 to 20, which a CNPJ of letters and digits fills) are digits: state, emission,
  // model, series, number, emission type, code and check digit are numbers in every key.
  static bool CamposNumericos(std::string_view prChaveNFe);

  // "" when the key is valid and agrees with the entry's data; otherwise the message of the first
  // part that fails, in this order: check digit, state, emission, CNPJ, model, series, number.
  // The key may be given with or without the mask's separators. Never raises.
  static std::string IsChaveNFEValida(std::string_view prChaveNFe, std::string_view prSiglaUF,
                                      std::string_view prRefEmis, std::string_view prCNPJ,
                                      std::string_view prModelo, std::string_view prSerie,
                                      std::string_view prNumDoc);

private:
  std::string FSiglaUF;
  std::string FRefEmis;
  std::string FCNPJ;
  std::string FModelo;
  std::string FSerie;
  std::string FNumDoc;
  int FTamanhoNumDoc = 9;
};

// One access key mentioned by an imported document (an NF-e carried by a CT-e, a document
// referenced by an NF-e), kept to be fetched or linked later.
class TDadosChavesNFEOutrasInfo : public TObject {
public:
  TDadosChavesNFEOutrasInfo() = default;

  int GetSessao() const { return FSessao; }
  void SetSessao(int prValue) { FSessao = prValue; }
  int GetCodEmp() const { return FCodEmp; }
  void SetCodEmp(int prValue) { FCodEmp = prValue; }
  // Key of the entry being imported.
  int GetChave() const { return FChave; }
  void SetChave(int prValue) { FChave = prValue; }
  // The mentioned key, usually in its masked form.
  const std::string& GetChaveNFE() const { return FChaveNFE; }
  void SetChaveNFE(std::string_view prValue) { FChaveNFE = prValue; }
  // Key of the carrying CT-e.
  const std::string& GetChaveCTE() const { return FChaveCTE; }
  void SetChaveCTE(std::string_view prValue) { FChaveCTE = prValue; }
  int GetOrdem() const { return FOrdem; }
  void SetOrdem(int prValue) { FOrdem = prValue; }
  int GetOrdemD160() const { return FOrdemD160; }
  void SetOrdemD160(int prValue) { FOrdemD160 = prValue; }
  int GetOrdemC110() const { return FOrdemC110; }
  void SetOrdemC110(int prValue) { FOrdemC110 = prValue; }
  // Movement kind: 0 exit, 1 entry.
  int GetMovimento() const { return FMovimento; }
  void SetMovimento(int prValue) { FMovimento = prValue; }

private:
  int FSessao = 0;
  int FCodEmp = 0;
  int FChave = 0;
  std::string FChaveNFE;
  std::string FChaveCTE;
  int FOrdem = 0;
  int FOrdemD160 = 0;
  int FOrdemC110 = 0;
  int FMovimento = 0;
};

// Sorted list of mentioned keys. Each string is ChaveNFE + "." + company + "." + entry key; each
// object the record it was added with, owned by the list from then on.
class TStringListChavesNFEOutrasInfo : public TStringList {
public:
  TStringListChavesNFEOutrasInfo();

  // Adds the record when its key passes the check digit and the list does not hold its string yet.
  // Accepted: the list takes the record (prDados becomes empty) and true is answered.
  // Refused: prDados still holds the record, for the caller to report or discard.
  bool AddDados(std::unique_ptr<TDadosChavesNFEOutrasInfo>& prDados);
  // The same for a record the caller gives up: a refused one is freed.
  bool AddDados(std::unique_ptr<TDadosChavesNFEOutrasInfo>&& prDados);

  // The record of item prIndex (nullptr for an object of another kind).
  TDadosChavesNFEOutrasInfo* Dados(int prIndex) const;

  // The items whose string is a whole number, as integers, in list order; the others are left out.
  std::vector<int> ToIntegerArray() const;
  // Deletes (and frees) the items whose string is in prSL.
  void RemoverStrings(const TStrings& prSL);

  // The list string of a record: ChaveNFE as stored, ".", company, ".", entry key.
  static std::string GetChaveLista(const TDadosChavesNFEOutrasInfo& prDados);
};

// The withholding configuration of a company for a reference; all 0 when no parameter row applies.
struct TObjConfIntRetencao {
  int CodEmp = 0;
  int Codigo = 0;
  int CodRecPIS = 0;
  int CodRecCofins = 0;
  int CodRecCSLL = 0;
  int CodRecIR = 0;
  int CodRecINSS = 0;
  int CodRecISS = 0;  // the parameters carry none
  int Referencia = 0;
  int CodIND_Nat_Ret = 0;
  int CodNatPIS = 0;
  int CodNatCOFINS = 0;
  int CodNatCSLL = 0;
  int CodNatIRRF = 0;
};

// ---- participants of imported rows named by the application server --------------------------

// A participant an importer met: its CNPJ, or its nickname when the document gives no CNPJ.
class TLayoutKVTVinculoPart : public TObject {
public:
  std::string FApelidoTer;
  std::string FCNPJTer;
  void Inicializa() {
    FApelidoTer.clear();
    FCNPJTer.clear();
  }
};

class TVinculoParticipanteServidor {
public:
  // Asks the application server which registered participants the records of prSlPart are and
  // writes their code, name and (where the row has none) city into the rows of prDao whose
  // BDAPELIDOTER or BDCNPJ names them, every row whatever its parent; replaces "*NOMEPART(" + CNPJ +
  // ")" in the messages of prInc by the name. Nothing is done for an empty prDao or list, or in
  // huge-file mode. The master link of prDao is restored on every path. Answers prDao.
  static TDAOFactory* VincularParticipante(TDAOFactory* prDao, TStringList* prSlPart, TInconsistencias_KVT* prInc);
};

// ---- municipal ISS layout of a city ----------------------------------------------------------

class TVinculoCidadeISS {
public:
  TVinculoCidadeISS() = delete;
  // The value itself when it is a layout (1 to 26, 60, 61), else 0.
  static int GetTipoVinculo(int prValor);
  // The layout of the city's binding in force at the reference: export (prTipoInt 1) or import.
  static int GetVinculo(TComponent* prOwner, int prCidade, int prReferencia, int prTipoInt);
  // The query of the binding of the company's city in force at the reference (0: the latest).
  static std::string GetSQLVinculoDaCidadeEmpresa(int prEmpresa, int prReferencia);
  static int GetVinculoDaCidadeEmpresa(TComponent* prOwner, int prEmpresa, int prReferencia, int prTipoInt);
};

// ---- Screen, filter and resource utilities -------------------------------------------------

// Guard against deleting the last detail row (one CFOP line) of an entry.
class TExlusaoDetalhe {
public:
  // True when the detail's current row has no company or key, or when the entry keeps another
  // row; otherwise warns "É necessário pelo menos uma ordem das varias ^CFOPs, não pode ser
  // excluído!" and answers false. A detail in memory (import) counts its own rows.
  static bool GetPodeExcluirDetalhe(TComponent* prOwner, TDAOFactory* prDaoDetalhe);
};

// Whether a component or one of its owners up the chain is of a class (ignoring case).
class TExisteOwner {
public:
  static bool GetExisteOwner(const TComponent* prForm, std::string_view prFormProcuradoClassName);
};

class TCarregaInformacoesTela {
public:
  // The screen was opened with a group consultation (TConsultaGrupoDAO) as its first object.
  static bool GetPreencheEditsTela(const std::vector<TObject*>& prListaObj);
  // As above, and that consultation's BDAUD is "FISCAL" (any case).
  static bool GetIsAuditorFiscal(const std::vector<TObject*>& prListaObj);
  // "A=1.B=2" -> {{"A", "1"}, {"B", "2"}}.
  static std::vector<std::vector<std::string>> GetSplitDadosDoBanco(std::string_view prChaveCad);
};

class TSqlUtils {
public:
  // Adds the reference condition of a year (and month, when above 0) to prWhere and its caption
  // ("março de 2024", "Ano: 2024") to prMsgFiltro. Nothing without a year.
  static void getCondicaoReferencia(TComponent* prOwner, int prMes, int prAno, std::string& prWhere,
                                    std::string& prMsgFiltro);
};

class TValidaCFOP {
public:
  // True when the CFOP of the nature (first four digits, punctuation ignored) lies between 2910 and
  // 2919: goods coming back from abroad are entered under a "2" CFOP.
  static bool IsCFOPRetornoMercadoria(std::string_view prCODNAT);
};

// Status footer of an entry screen: the review status of the entry's current row, with its image,
// in a panel of the screen's status bar.
class TRodapeStatusLanc {
public:
  TRodapeStatusLanc(TForm* prForm, TDAOFactory* prDao, TStatusBar* prCadastro, TWinControl* prStatusLan,
                    TImage* prImStatusLan);
  ~TRodapeStatusLanc();
  TRodapeStatusLanc(const TRodapeStatusLanc&) = delete;
  TRodapeStatusLanc& operator=(const TRodapeStatusLanc&) = delete;

  // Description of the status (empty for 0 or an unknown code); the status panel is shown only
  // when there is one.
  std::string GetDescricaoStatus(int prCodigo);
  // Lays out the status panels and shows the status of the entry's current row.
  void SetFormPaint();

private:
  TForm* FForm;
  TDAOFactory* FDao;
  TStatusBar* FCadastro;
  TWinControl* FStatusLan;
  TImage* FImStatusLan;
  std::unique_ptr<TDAOFactory> FOKA_BASE_STATUSLANCMGR;
};

// Books whose opening and closing terms are printed.
enum TTipoTermosCombo : int { ttEntradas, ttSaidas, ttServicos, ttApuracao_IPI, ttApuracao_ICMS, ttInventario };

// Models offered for the terms of the fiscal books.
class TTermosHelper {
public:
  static constexpr std::array<std::string_view, 8> ListaEstadosICMS = {"SC", "SP", "MG", "RO", "PR", "ES", "RJ", "RS"};
  static void PreencheComboBoxModelo(TTipoTermosCombo prTipoTermos, TComboBox* prComboBox);
  static void PreencheComboBoxModelo_ServicoSP(TTipoTermosCombo prTipoTermos, TComboBox* prComboBox);
  static void PreencheComboBoxModelo_ServicoSC(TTipoTermosCombo prTipoTermos, TComboBox* prComboBox);
  // The model printed on the term, by the position chosen in the combo.
  static std::string GetModelo(TTipoTermosCombo prTipoTermos, TComboBox* prComboBox);
};

// Warning of the button that imports product by product.
class TControleBotaoImpProdutoUmAUm {
public:
  // A pressed button is raised again when the user does not confirm.
  static void SetDownButton(TToolButton* prBt);
};

// Resource files of the module (images, report templates). They are read-only data files in the
// folder "Dll" under the program folder; nothing is ever loaded as code.
class TRecursos_YK {
public:
  const std::string& GetDllName() const { return FDllName; }
  const std::string& GetDllPath() const { return FDllPath; }
  // The full path of the resource file; "" when it is not there.
  std::string GetArquivo() const;

protected:
  explicit TRecursos_YK(std::string prNome);
  std::string FDllName;
  std::string FDllPath;
};

class TDllImages_YK : public TRecursos_YK {
public:
  static TDllImages_YK& DLLImagens();

private:
  TDllImages_YK() : TRecursos_YK("dllYKRecursos.dll") {}
};

class TDllReport_YK : public TRecursos_YK {
public:
  static TDllReport_YK& DllReport();

private:
  TDllReport_YK() : TRecursos_YK("ykReport.dll") {}
};

// The module's report resource library, set as report library of the report screens.
extern TDllReport_YK& FLoadDll_YKReport;


// ---- shared value records ----------------------------------------------------------------------

// Simples Nacional configuration of an item line.
class TConfSN : public TObject {
public:
  TConfSN() = default;
  int CodAtividadeSN = 0;
  int CodNaturezaOperacao = 0;
  int CodBaseSN = 0;
  int CodAtividadeMunicipal = 0;
  int CodTipoImposto = 0;
  int CodCidade = 0;
  int CodImposto = 0;
  bool Preponderante = false;
  int OrdemATVM = 0;
  int OrdemCFOP = 0;

  // Revenue base of the annex (only its first character counts) for revenue with ISS withheld:
  // 2 -> 24, 3 -> 11, 4 -> 14, 5 -> 17, 6 -> 27; anything else (an empty code too) -> "".
  static std::string GetBaseRetencaoAnexoSN(std::string_view prAnexo);
  // The same for a service provided in another municipality: 3 -> 9, 4 -> 12, 5 -> 15, 6 -> 25.
  static std::string GetBaseMunAnexoSN(std::string_view prAnexo);
};

// The Simples Nacional activities of a search edit.
using TListaAtividadesSN = std::vector<int>;
class TSimplesNacional : public TObject {
public:
  int GetAtividade() const { return FAtividade; }
  void SetAtividade(int prValor) { FAtividade = prValor; }
  const TListaAtividadesSN& GetAtividades() const { return FAtividades; }
  void SetAtividades(const TListaAtividadesSN& prValor) { FAtividades = prValor; }

private:
  int FAtividade = 0;  // TTipoAtividadeSN
  TListaAtividadesSN FAtividades;
};

// Identification of one entry.
class TLancamento : public TObject {
public:
  TLancamento(int prMov, int prCodEmp, int prChave) : FMov(prMov), FCodemp(prCodEmp), FChave(prChave) {}
  int FMov = 0;
  int FCodemp = 0;
  int FChave = 0;
};

// Result of the repeated-entry check of the entry screens.
struct TLancamentoRepetido {
  int FChave = 0;  // key of the repeated entry, 0 when none
  int FOrdem = 0;  // item order of the matching item, 0 when none
  bool FNotaRep = false;  // the whole document was compared (not the item's nature)
  void Inicializa() {
    FChave = 0;
    FOrdem = 0;
    FNotaRep = false;
  }
};

// Lookup rows cached by the SPED and real-estate imports, one per string of a string list.
class TDadosEmpre : public TObject {
public:
  int FCodigo = 0;
  std::string FNome;
};
class TDadosUnidImob : public TObject {
public:
  int FCodigo = 0;
  std::string FNome;
};
class TDadosTerceiro : public TObject {
public:
  int FCodigo = 0;
  std::string FCNPJ;
  std::string FNome;
};
class TDadosOrdemSeq : public TObject {
public:
  int FChave = 0;
  int FOrdem = 0;
};
class TDadosLanOperImob : public TObject {
public:
  int FCodEmp = 0;
  int FChave = 0;
  int FOrdem = 0;
  std::string FNumCont;
  int FTIPOOPERIMOB = 0;
  TDateTime BDDATACONTRATO;
  std::string BDDATADISTRATO;
  int FCODTERLay = 0;
  std::string BDINFCOMPLEMENTAR;
  Currency BDVLRINCIALVENDA;
  Currency bdQtdCUBIni;
  int bdQTDPARCELAS = 0;
  Currency BDVLRPARCELA;
  Currency BDQtdCUBPar;
  Currency BDVLRCOMISSAO;
  int BDCODTIPO = 0;
  int BDTIPOCONTABILIZACAO = 0;
};

// PIS and COFINS of a settlement under presumed profit.
class TPisCofinsLP : public TObject {
public:
  Currency ValorPisLp;
  Currency ValorCofinsLp;
};

// The entry whose C195 observations the SPED import writes.
class TParametrosC195 : public TObject {
public:
  int FCodEmp = 0;
  int FChave = 0;
};

// A filter screen's result handed to the host.
class TParametrosTelaFiltro : public TObject {
public:
  std::string FFiltroSQL;
  std::string FRefFiltro;
  std::string FCodEmp;
  bool FUsaSelect = true;
};

// IBS, CBS and IS rates of one imported item.
class TCamposAliq_IBS_CBS_IS : public TObject {
public:
  int FCodEmp = 0;
  int FChave = 0;
  int FOrdem = 0;
  int FCodNat = 0;
  Currency FAliqCBS;
  Currency FAliqIBSMun;
  Currency FAliqIBSUF;
  Currency FVlrBaseIS;
  Currency FVlrBaseIS_Espec;
  Currency FAliqIS;
  Currency FAliqIS_Espec;
  Currency FIBS_CBS_BASE;
};

// The edits of the IBS, CBS and IS amounts of the entry screen (handed, not owned).
class TEditsLancamentoEntSai : public TObject {
public:
  TCustomEdit* FIBS_BASE = nullptr;
  TCustomEdit* FIBS_ALIQ_Mun = nullptr;  // percentage
  TCustomEdit* FIBS_ALIQ_UF = nullptr;   // percentage
  TCustomEdit* FIBS_VALOR = nullptr;
  TCustomEdit* FIBS_ISENTOS = nullptr;
  TCustomEdit* FIBS_OUTROS = nullptr;
  TCustomEdit* FCBS_BASE = nullptr;
  TCustomEdit* FCBS_OUTROS = nullptr;
  TCustomEdit* FCBS_ISENTOS = nullptr;
  TCustomEdit* FCBS_VALOR = nullptr;
  TCustomEdit* FCBS_ALIQ = nullptr;  // percentage
  TCustomEdit* FIS_BASE = nullptr;
  TCustomEdit* FIS_VALOR = nullptr;
  TCustomEdit* FIS_ALIQ = nullptr;  // percentage
};

// Names of the on-line accounting formulas, made of the amount and the payment condition
// (0 cash "V", 1 term "P", 2 other "O"; any other condition gives no name).
class TFormulasNatDemDocOnline {
public:
  // Ordinals of the framework's on-line posting kinds of other-document entries.
  static constexpr int ctloDemDocOperacao = 53;
  static constexpr int ctloDemDocPis = 54;
  static constexpr int ctloDemDocCofins = 55;

  // The formula of a nature of operation for that amount ("NATVICMS", "FCPDESTP" ...); "" for the
  // amounts a nature does not post.
  static std::string GetFormulasNatOnline(int prTipoNat, int prCondPgto);
  // The formula of an other-document entry: "DEMDOC" + condition + "OP" + "AQUI" (operation 1) or
  // "REC" + "OPE", "PIS" or "COF" by the posting kind; "" for other kinds.
  static std::string GetFormulasDemDocOnline(int prTipoOnline, int prCondPgto, int prIND_OPER);
};

class TEdit_Codigo_Search_KVT;
class TEdit_Date_Padrao_KVT;
class TSQLMGR;

// The on-line plan, chart of accounts and history plan of a company for a span of references,
// set on the company's code edit; the last span read is kept, so asking again for the same
// company and span reads nothing.
class TCarregaPlanoOnlineRef : public TComponent {
public:
  explicit TCarregaPlanoOnlineRef(TComponent* prOwner);
  ~TCarregaPlanoOnlineRef() override;

  void CarregaRegistro(TEdit_Codigo_Search_KVT* prCODEMP, TEdit_Date_Padrao_KVT* prRefIni, TEdit_Date_Padrao_KVT* prRefFim);

  int GetCODEMP() const { return FCODEMP; }
  void SetCODEMP(int prValor) { FCODEMP = prValor; }
  int GetREFEMP() const { return FREFEMP; }
  void SetREFEMP(int prValor) { FREFEMP = prValor; }
  int GetCODPLANOONLINE() const { return FCODPLANOONLINE; }
  void SetCODPLANOONLINE(int prValor) { FCODPLANOONLINE = prValor; }
  int GetCODPLAPADRAO() const { return FCODPLAPADRAO; }
  void SetCODPLAPADRAO(int prValor) { FCODPLAPADRAO = prValor; }
  int GetCODHIST() const { return FCODHIST; }
  void SetCODHIST(int prValor) { FCODHIST = prValor; }

private:
  TSQLMGR* FDaoListaPlanosRef = nullptr;
  int FCODEMP = 0;
  int FREFEMP = 0;
  int FCODPLANOONLINE = 0;
  int FCODPLAPADRAO = 0;
  int FCODHIST = 0;
  int FRefIni = 0;
  int FRefFim = 0;
};

// The object of a string list of the GIA-SP export.
class TClassObjectStringlist : public TObject {
public:
  std::string wSTR;
};

}  // namespace escrita
