#pragma once
// The NFS-e file parsers as the import managers drive them: the provider layouts (TNFSeProvedores)
// with their value names, the parser base TObjNFSeImport and its XML form, the parser classes the
// managers configure (the Abrasf family, the national layout), the layout recogniser TProcessaNFSe,
// creation of a parser by class name ("TObjNFSEImport_" + the layout's name) and the reader of the
// JSON form of parsed notes and persons.
//
// The reading itself (file checks, extraction, layout signatures) belongs to the parser classes
// that register themselves by name; until a parser or recogniser is installed the base answers
// "unknown": no layout, no file accepted, nothing extracted.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/kvt/dao/NF_SERV.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

// The provider layouts, in value order (the value names are stored and turned into class names).
enum TNFSeProvedores : int {
  tnfse_Desconhecido, tNFSe_SimpleSystem, tnfse_Nacional, tnfse_Publica, tnfse_4RSistemas, tnfse_AgiliBLUE,
  tnfse_Agill, tnfse_Araxa, tnfse_ESiat, tnfse_ARISS, tnfse_AssessorPublico, tnfse_Atibaia, tnfse_Awatar,
  tnfse_Barueri, tnfse_Bauhaus, tnfse_BelemPA, tnfse_Bauru_XMLX, tnfse_Blumenau, tnfse_CamboriuSC, tnfse_Cecam,
  tnfse_Conam, tnfse_DEISS, tnfse_DSFNET, tnfse_EGOVERNE, tnfse_eISS_Consist, tnfse_eISSCebiInfo, tnfse_EL,
  tnfse_ENota, tnfse_Equiplano, tnfse_eTax, tnfse_FintelISS, tnfse_Fisco, tnfse_Fly_Betha, tnfse_GeisWeb,
  tnfse_Ginfes, tnfse_GovDigital, tnfse_Indaiatuba, tnfse_Infisc, tnfse_IPM, tnfse_ISSFloripa, tnfse_JanelaUnica,
  tnfse_SaoPaulo, tnfse_JaraguaDoSul, tnfse_Joinville, tnfse_KeepInformatica, tnfse_Londrina, tnfse_SIGISS,
  tnfse_SIGISSWEB_GLC, tnfse_METROPOLISWEB, tnfse_NFSeBrasil, tnfse_NFSeGiap, tnfse_NotaControl, tnfse_PADRAOSPED,
  tnfse_Prescon, tnfse_Prime, tnfse_QualitySistemas, tnfse_SaltoSP, tnfse_SaoJoaoDeMeritiRJ, tnfse_SeteLagoas,
  tnfse_Siap, tnfse_Siappa, tnfse_Simpliss, tnfse_Sintese, tnfse_SMART4SIS, tnfse_SYSISSONLINE, tnfse_Tecnos,
  tnfse_Thema, tnfse_TRIBUTOSMUNICIPAIS, tnfse_GISSOnline, tnfse_Lencois_XMLX, tnfse_PRODEST_XMLX,
  tnfse_Governa_XMLX, tnfse_TIPLAN, tnfse_Abrasf, tnfse_NFSeNacional, tnfse_ISSNet, tnfse_EddyData, tnfse_UneCont,
  tnfse_SIGP, tnfse_Jales
};
inline constexpr int cQtdNFSeProvedores = tnfse_Jales + 1;

// The value's name ("tnfse_Abrasf"); empty for a value outside the enumeration.
std::string NomeNFSeProvedor(int prValor);
// The parser class of a layout: "TObjNFSEImport_" + the value name without its exact lower-case
// prefix "tnfse_" (a name written otherwise keeps its whole text).
std::string NomeClasseObjNFSeImport(int prValor);

// One input of a run: a file name or, in capture-service runs, a note's content, with the capture
// service's document id (0: none).
struct TArquivoNFSe {
  std::string FTexto;
  int FIDPulvo = 0;
};
using TListaArquivosNFSe = std::vector<TArquivoNFSe>;

// The parser asks its caller for the city of a note: name, state and IBGE code; the answer (and
// prRetorno) is the caller's.
using TOnTrataCidade = std::function<std::string(const std::string& prCidade, const std::string& prEstado,
                                                 const std::string& prIBGE, std::string& prRetorno)>;

class TObjNFSeImport : public TComponent {
  KVT_CLASS(TObjNFSeImport, TComponent)

public:
  explicit TObjNFSeImport(TComponent* prOwner) : TComponent(prOwner) {}

  // The folder or file read (in capture-service runs the list holds the contents).
  void SetCaminho(const std::string& prCaminho) { FCaminho = prCaminho; }
  const std::string& GetCaminho() const { return FCaminho; }
  // The company of the run: code, layout code, CNPJ (digits), IR rate, municipal registration (its
  // digits are kept) and the general parameter of discount import.
  void pSetEmpresa(int prCodEmpresa, int prCodLayoutNFSe, const std::string& prCNPJEmpresa, Currency prPercIR,
                   const std::string& prEmpIM, int prImpDescNFSE);
  // True keeps the note numbers as the file gives them.
  void SetManterNRDocOriginal(bool prManter) { FManterNRDocOriginal = prManter; }

  // The files belong to the company (none in the base: no parser is installed for the layout).
  virtual bool fValidaArquivo() { return false; }
  // Fills the notes, the persons and the cancelled notes read from the files (nothing in the base).
  virtual void ExtrairDados(TListaNotasNFSe& /*prNotas*/, TListaPessoasNFSe& /*prPessoas*/,
                            TListaNotasNFSe& /*prCanceladas*/) {}

  // Set by the manager before the parsing.
  std::string FPeriodoIni;  // yyyymm
  std::string FPeriodoFim;  // yyyymm
  bool FTrazConteudoArquivo = false;
  std::vector<std::string>* FMensagens = nullptr;  // the manager's message list (handed)
  TListaArquivosNFSe* FListArqs = nullptr;         // the manager's file list (handed)
  bool FLanAutoNFSETomador = false;
  int FCodIBGE = 0;
  TOnTrataCidade FOnTrataCidade;
  // Read after the parsing.
  std::vector<std::string> FListaIncons;
  TListaCancelamentosNFSe FListaChavesCanc;

  // What pSetEmpresa kept.
  int FCodEmpresa = 0;
  int FCodLayoutNFSe = 0;
  std::string FCNPJEmpresa;
  Currency FPercIR;
  std::string FEmpIM;
  int FImpDescNFSE = 0;
  bool FManterNRDocOriginal = false;

protected:
  std::string FCaminho;
};

// The XML form: the parent element of the notes.
class TObjNFSeImportXMLX : public TObjNFSeImport {
  KVT_CLASS(TObjNFSeImportXMLX, TObjNFSeImport)

public:
  using TObjNFSeImport::TObjNFSeImport;
  void SetFNodeXMLPai(const std::string& prNome) { FNodeXMLPai = prNome; }
  const std::string& GetFNodeXMLPai() const { return FNodeXMLPai; }

  // Ginfes: the note date is the competence.
  bool wDtCompetencia = false;

protected:
  std::string FNodeXMLPai;
  std::string FNodeXMLNota;
};

// The parser of the Abrasf family (parent "CompNfse", note "Nfse").
class TObjNFSEImport_Abrasf : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSEImport_Abrasf, TObjNFSeImportXMLX)

public:
  explicit TObjNFSEImport_Abrasf(TComponent* prOwner);
  // 0 or a non-number: "CodigoTributacaoMunicipio" is the activity element; another integer:
  // "ItemListaServico" (activity tag kind 1).
  void SetTagAtividade(const std::string& prValor);
  // 0 (or a non-number): "DataEmissao" dates the note; another integer: "Competencia".
  void SetTagDataNF(const std::string& prValor);
  const std::string& GetTagAtividade() const { return FTagAtividade; }
  const std::string& GetTagAtividadeElemento() const { return FTagAtividadeElemento; }
  int GetTipoTagAtividade() const { return FTipoTagAtividade; }
  const std::string& GetTagDataNF() const { return FTagDataNF; }
  // A cancelled note keeps the values of its Valores element.
  bool FValoresNotaCancelada = false;
  // A file its city's own reading does not take is read as a plain Abrasf file.
  void SetTentar_Abrasf_Padrao(bool prValor) { FTentar_Abrasf_Padrao = prValor; }
  bool FTentar_Abrasf_Padrao = false;

private:
  std::string FTagAtividade;
  std::string FTagAtividadeElemento = "CodigoTributacaoMunicipio";
  int FTipoTagAtividade = 0;
  std::string FTagDataNF = "DataEmissao";
};

// The national layout: the recogniser of its namespace and the date tag.
class TObjNFSeImport_Nacional : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSeImport_Nacional, TObjNFSeImportXMLX)

public:
  using TObjNFSeImportXMLX::TObjNFSeImportXMLX;
  using TReconhecedor = std::function<bool(const std::string& prTexto)>;
  // True when the text carries the national layout's namespace (the installed recogniser's
  // answer; false while none is installed).
  static bool fReconheceArquivo(const std::string& prTexto);
  // Installs the recogniser (nullptr: none); answers the one installed before.
  static TReconhecedor SetReconhecedor(TReconhecedor prReconhecedor);
  // 0 or a non-number: the note date from DataEmissao; another value: Competencia.
  void SetTagData(const std::string& prValor);
  const std::string& GetTagData() const { return FTagData; }

private:
  std::string FTagData = "DataEmissao";
};

// The layout recogniser.
class TProcessaNFSe {
public:
  using TReconhecedor = std::function<TNFSeProvedores(const std::string& prTexto)>;
  TProcessaNFSe() = default;
  // Loads the file when it exists, else takes the argument as the content; leaves the layout found
  // in FTipoLayout (tnfse_Desconhecido when none) and tells whether one was found.
  bool fProcessaNFSeIA(const std::string& prArquivoOuConteudo, const std::string& prChave = "");
  TNFSeProvedores FTipoLayout = tnfse_Desconhecido;

  // Installs the recogniser of the provider layouts (nullptr: none, every text is unknown);
  // answers the one installed before.
  static TReconhecedor SetReconhecedor(TReconhecedor prReconhecedor);
};

// The parser registered under prNomeClasse (case-insensitive), created with prOwner; nullptr when
// no parser class is registered under that name.
TObjNFSeImport* CriaObjNFSeImport(const std::string& prNomeClasse, TComponent* prOwner);

// Fills the person and note lists from the JSON form of parsed notes ("PessoasProc", "NFSeProc").
// With a company CNPJ the side of each note follows it ("R" taken, "E" issued).
void pUnMarshallJSONNFSe(const nlohmann::json& prJSON, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prNotas,
                         const std::string& prCNPJEmpresa = "");

}  // namespace escrita
