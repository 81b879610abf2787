#pragma once
// The thin NFS-e layout managers: layouts whose whole reading is their parser's, so that the
// manager only creates the parser of its layout, hands it the few settings the layout needs and
// lets the base write the notes (shared road). One row of a table per manager (its class name, the
// ISS code or IBGE code it serves, its parser's class name, the settings at creation, the file
// check of the own-reading path and the own-layout nature); one class over the table, registered
// under every class name of the table.
//
// A parser whose class is not registered (its reader is not built yet) leaves the manager without
// parser: every file of the run is then refused with a message.

#include <string>
#include <vector>

#include "import/nfse/uImportacaoNFSeMGR.h"

namespace escrita {

class TRadioGroup_Padrao_KVT;
class TComboBox;

// The file check of the own-reading path (the run without parser object, as in financial imports):
// A accepts the file; B runs the base check and accepts the file whatever it found (its warning
// stays); C sets the file format, then the base check; D the base check only; E the base check,
// then the XML format. The base check also serves the rows marked none.
enum TVarianteChecagemNFSe : int { tvcBase, tvcA, tvcB, tvcC, tvcD, tvcE };

// What a thin manager adds to the base.
enum TExtraLeiauteFino : int {
  telNenhum,
  telDataFixa,        // ISSWEB: the parser's fixed date by the date choice; its nature by company city
  telTagDataEGov,     // EGOVERNE: the parser's date tag by the date choice
  telTagDataNFSIGISS, // SIGISS SIGCorp: the parser's note date tag by the date choice
  telNacional,        // national layout: the city callback, the date tag by the date choice
  telTagDataNFPublica,// DIRSERTOMADOS: the Pública parser's note date tag by the date choice
  telUneCont,         // UneCont: the date index and the installments of the parser
  telInscMun,         // the company's municipal registration into the parser
  telBarueri,         // the municipal registration and the clients-import flag into the parser
  telESiat,           // holds the date choice; the dispatcher sets the parser's date tag
  telPrescon,         // Prescon: the entry's city from the note's place of service
};

// The ISS code (or, for an own layout, the IBGE code) a manager serves is the dispatcher's table.
struct TLeiauteNFSeFino {
  const char* Classe;        // the manager's class name
  const char* Parser;        // the parser's class name
  bool ManterNumeros;        // the parser keeps the notes' own numbers
  const char* TagAtividade;  // the Abrasf-family activity tag set at creation ("": none)
  TVarianteChecagemNFSe Checagem;
  int FormatoChecagem;       // the file format variant C sets (1 text, 5 CSV)
  bool NaturezaNota;         // the own-layout nature is the note's service nature
  TExtraLeiauteFino Extra;
};

// The 46 thin managers.
const std::vector<TLeiauteNFSeFino>& LeiautesNFSeFinos();
// The row of a class name (case-insensitive), nullptr when it is not a thin manager.
const TLeiauteNFSeFino* LeiauteNFSeFino(const std::string& prClasse);

class TImportacaoNFSeFinoMGR : public TImportacaoNFSeMGR {
public:
  static constexpr std::string_view StaticClassName() { return "TImportacaoNFSeFinoMGR"; }
  // The class name of the row ("TImportacaoNFSeGeisWEBDBMgr"...): rules that test the class name
  // see the layout's manager.
  std::string_view ClassName() const override { return FLeiaute.Classe; }
  std::string_view ClassParentName() const override { return TImportacaoNFSeMGR::StaticClassName(); }
  bool InheritsFrom(std::string_view prClassName) const override;

  TImportacaoNFSeFinoMGR(TComponent* prOwner, const TLeiauteNFSeFino& prLeiaute)
      : TImportacaoNFSeMGR(prOwner), FLeiaute(prLeiaute) {}
  // A process object without table; the parser of the row created by name (owned by the manager)
  // with the row's settings at creation.
  static TImportacaoNFSeFinoMGR* CreateMgr(TComponent* prOwner, const TLeiauteNFSeFino& prLeiaute);

  bool Inicializa() override;
  const TLeiauteNFSeFino& GetLeiaute() const { return FLeiaute; }
  // The parser's class was not registered when the manager was created.
  bool GetSemLeitor() const { return FSemLeitor; }

  // The front end's date choice (item 0 the issue date, 1 the competence), under each name the
  // managers of the table use for it; without one, item 0.
  void SetFDtEmissaoPela(TRadioGroup_Padrao_KVT* prGrupo) { FDtEmissao = prGrupo; }
  void SetDtEmissaoPela(TRadioGroup_Padrao_KVT* prGrupo) { FDtEmissao = prGrupo; }
  void SetDtEmissaoTela(TRadioGroup_Padrao_KVT* prGrupo) { FDtEmissao = prGrupo; }
  TRadioGroup_Padrao_KVT* GetDtEmissaoPela() const { return FDtEmissao; }
  // Barueri: the import is an import of the company's clients.
  void SetEhImpCli(bool prValor) { FEhImpCli = prValor; }
  bool GetEhImpCli() const { return FEhImpCli; }

  // The ISSWEB nature of an entry: provided (prTipLan 0) or taken, by the company's city and the
  // withheld ISS.
  static std::string NaturezaISSWEB(int prTipLan, int prIBGEEmpresa, Currency prISSRetido);
  // The national layout's city callback: the state of the city of that IBGE code ("" unknown).
  static std::string VerificaUF(const std::string& prCidade, const std::string& prEstado, const std::string& prIBGE,
                                std::string& prRetorno);
  // The city look-up of the readers that ask for every kind of answer (the NotaControl reader's
  // note city from its service municipality), by the mode in prRetorno: "0" the note's city code
  // for an IBGE code (the code itself: the entry finds or registers the city by it), "1" the IBGE
  // code of a name and state, "2" the name of an IBGE code, "3" its state; "" when unknown. The
  // registry first, then the country's municipalities.
  static std::string CidadeNFSe(const std::string& prCidade, const std::string& prEstado, const std::string& prIBGE,
                                std::string& prRetorno);

  std::string GetCodNatOPLeiauteProprio(TImportacaoLancamentoServico& prCabecalho) override;
  void ValidaArquivo(const std::string& prArquivo) override;

protected:
  void SetDadosEspecificosLayoutNFSe(TNF_SERV& prNota) override;
  void CriaDAONodosISS() override;
  void InicializaObjNFSeImport() override;

private:
  // The date choice's item (0 without control or choice).
  int ItemDataEmissao() const;

  const TLeiauteNFSeFino& FLeiaute;
  TRadioGroup_Padrao_KVT* FDtEmissao = nullptr;  // the front end's, not owned
  bool FEhImpCli = false;
  bool FSemLeitor = false;
};

// Registers every thin manager under its class name (the dispatcher creates them by name).
void RegistraGerentesNFSeFinos();

// The dispatcher's options of the managers of this unit and of the layouts with complement tables
// (Thema, Florianópolis): the date choice where the manager reads one (not at ISS code 63), the
// clients flag of Barueri, ESiat's date tag, Florianópolis's indicator (item 0 without combo).
void ConfiguraLeiautesNFSeComplementares(TImportacaoNFSeMGR* prMgr, int prTipoISS, TRadioGroup_Padrao_KVT* prDTEmissao,
                                         TComboBox* prIndicadorISS, bool prImportacaoClientes);

}  // namespace escrita
