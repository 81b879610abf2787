#pragma once
// TImportacaoNFSeAbrasfDBMgr: the manager of the national Abrasf model of NFS-e XML files (ISS
// layout code 10). For nine cities it hands the files to the Abrasf family's parser (when that
// parser is registered); for every other city it reads the file itself: the note groups of the file
// (a CompNfse root, a ListaNfse of CompNfse, tcCompNfse or ComplNfse groups, InfNfse lists), the
// elements of each note, one row of the import record dataset per note, written by the base's layout
// road. A note met twice in one run is written once; notes replaced by substituting notes of the run
// are cancelled (values zeroed) when the run ends.
//
// Ownership: the XML reader, the city list, the ISS complement manager and the activity registry are
// the manager's; the screen controls are handed and never freed here.

#include <string>
#include <vector>

#include "import/nfse/uImportacaoNFSeMGR.h"
#include "platform/rtl/ConjuntoChaves.h"

namespace escrita {

class TRadioGroup_Padrao_KVT;
class TXMLX_Node;
class TAtividadeMunicipalMGR;

class TImportacaoNFSeAbrasfDBMgr : public TImportacaoNFSeMGR {
  KVT_CLASS(TImportacaoNFSeAbrasfDBMgr, TImportacaoNFSeMGR)

public:
  explicit TImportacaoNFSeAbrasfDBMgr(TComponent* prOwner) : TImportacaoNFSeMGR(prOwner) {}
  ~TImportacaoNFSeAbrasfDBMgr() override;
  static TImportacaoNFSeAbrasfDBMgr* CreateMgr(TComponent* prOwner) { return CriaDAO<TImportacaoNFSeAbrasfDBMgr>(prOwner); }

  bool Inicializa() override;
  // The three screen controls (date choice: item 0 the issue date, 1 the competence; without a
  // control, or with no item chosen, the issue date).
  void SetSerie(TCustomEdit* prEdit) { FSerie = prEdit; }
  void SetDtEmissaoPela(TRadioGroup_Padrao_KVT* prGrupo) { FDtEmissaoPela = prGrupo; }
  void SetParticipanteTela(TEdit_Codigo_Search_KVT* prEdit) { FParticipanteTela = prEdit; }

  // The provider's and the taker's CPF/CNPJ of the current note, without signs.
  std::string GetCNPJPrestador();
  std::string GetCNPJTomador();

  // "1234-5/67" from a CNAE written with or without signs (7 digits, padded or cut); "" and "0" as
  // they stand.
  static std::string TrataCnae(const std::string& prCnae);
  // The date of a competence text: "202403" and "2024-03" give day 1, "2024-03-15..." that day; any
  // other text refuses the note (ECampoArquivo, the field Competencia).
  static TDateTime DataCompetencia(const std::string& prTexto);
  // The IBGE code of the company's city as the run found it (0 unknown).
  int GetCODIBGEEmp() const { return FCODIBGEEmp; }
  // Whether the run reads with the Abrasf family's parser (the nine cities).
  bool ComParser() const { return FComParser; }

protected:
  void CriaDAONodos() override;
  void CriaDAONodosISS() override;
  void SetAggregatesISS() override;
  void SetDadosFinais() override;
  void GetDadosXML() override;
  void ValidaArquivo(const std::string& prArquivo) override;
  // (its loader refuses a file without markup, an empty one included, before the file is checked)
  bool LeituraRecusaSemConteudo() const override { return true; }
  bool LeArquivosXMLAdiante() const override;
  std::string GetTipoNF(const std::string& prTipo) override;
  void SetNodosXML() override;
  void SetDadosISS() override;

private:
  // The resolved elements of the current note.
  struct TNodos {
    TXMLX_Node *InfNfse = nullptr, *ValoresNfse = nullptr, *Servico = nullptr, *ServicoValores = nullptr;
    TXMLX_Node *Prestador = nullptr, *PrestadorId = nullptr, *PrestadorDoc = nullptr, *PrestadorEndereco = nullptr,
               *PrestadorContato = nullptr, *PrestadorAux = nullptr;
    TXMLX_Node *Tomador = nullptr, *TomadorId = nullptr, *TomadorDoc = nullptr, *TomadorEndereco = nullptr,
               *TomadorContato = nullptr;
    TXMLX_Node *OrgaoGerador = nullptr, *Decl = nullptr, *InfDecl = nullptr, *CancConfirmacao = nullptr,
               *CancInfConfirmacao = nullptr, *ItemServico = nullptr, *Rps = nullptr, *Cancelamento = nullptr,
               *IdentificacaoRps = nullptr;
  };

  void CriaObjNFSePorCidade();
  void ProcessaGrupo();
  void ProcessaNota();
  // Some note of the file names the company (provider or taker); the reading's place is kept.
  bool NotaDaEmpresaNoArquivo(const std::string& prEmpresa);
  // The current note names the company neither as provider nor as taker (another company's).
  bool NotaDeOutraEmpresa();
  void VerificaSubstituicao();
  void SetCampos();
  // Whether the note being read comes cancelled (a cancellation the city confirmed, or its status
  // 2), and at which date.
  bool CancelamentoDaNota(TDateTime& prData);
  std::string DocumentoDe(TXMLX_Node* prNode);
  void SetNomeCidade(const char* prColCodigo, const char* prColNome, const char* prColUF, const std::string& prCodigo,
                     const std::string& prUF);
  std::string GetAtividadeCodAtvmCnae(std::string& prCnae);
  int CidadeRegistro();
  int UFRegistro();

  TCustomEdit* FSerie = nullptr;
  TRadioGroup_Padrao_KVT* FDtEmissaoPela = nullptr;
  TEdit_Codigo_Search_KVT* FParticipanteTela = nullptr;
  TDateTime FDataEmissao;
  std::string FCNPJPrestador, FCNPJTomador;
  bool FNotaSubstituida = false;
  bool FDaListaNfse = false;  // the current note came from a group's "Nfse" list
  bool FComParser = false;
  int FCODIBGEEmp = 0;
  std::vector<TXMLX_Node*> FListaNFSe;
  TXMLX_Node* FNodeComplNFse = nullptr;
  TXMLX_Node* FNodeNFseList = nullptr;
  TNodos N;
  // The group and note element N was resolved for (ValidaArquivo resolves the file's first note to
  // tell the company's side; its note loop then finds them resolved); cleared with the document.
  bool FNodosFeitos = false;
  TXMLX_Node *FNodosGrupo = nullptr, *FNodosNota = nullptr;
  TAtividadeMunicipalMGR* FDAOAtivMunicipal = nullptr;  // owned
  // Keys of the notes taken in this run (number, provider, taker), each with the key of the entry
  // the run wrote for it (0: none written). The whole run's, kept flat (the text key's 128-bit
  // digest): a run of thousands of one-note files keeps one for every note it read.
  TMapaChaves<int> FListaNotas;
  TChave128 FNotaAtual;  // the key of the note being read
  std::vector<std::string> FNotasSubstituidas;  // numbers of notes replaced by notes of this run
};

// Registers by name the layout managers built in this folder (the dispatcher creates them by name);
// again after a test replaced one of them.
void RegistraGerentesLeiauteNFSe();

}  // namespace escrita
