#pragma once
// The NFS-e import front end: the import facade of NFS-e files that the import screen, the financial
// module and the client-file worker create. It builds the hidden option controls of the run
// (species, series, participant, payment condition, entry kind, default product and the options
// some municipal layouts read), decides the ISS integration code of the company's city, fills the
// options with the company's service defaults and hands everything to the layout dispatcher the
// facade created. Registered by name ("TImportacaoNFSe").
//
// Also here: TImportacaoNFSeAutomaticoDBMgr, the manager of one provider layout named by the host.
//
// Ownership: the option controls belong to the invisible frame, which the front end owns with its
// own period edits, the city-link query and the transfer detector.

#include <string>
#include <vector>

#include "import/framework/uImportacaoPadraoYK.h"
#include "import/nfse/uImportacaoNFSeMGR.h"

namespace escrita {

class TFrame;
class TEdit;
class TComboBox;
class TCheckBox;
class TRadioGroup_Padrao_KVT;
class TEditData;
class TSQLMGR;
class TImportacaoNFSePadraoDBMgr;
class TImportacaoTransferencias;
class TInconsistencias_KVT;

class TImportacaoNFSe : public TImportacaoPadraoYK {
  KVT_CLASS(TImportacaoNFSe, TImportacaoPadraoYK)

public:
  // The facade's construction (its importer: the dispatcher for tdNFSe outside the partner
  // processes), then the option controls and the hand-over of company and period.
  TImportacaoNFSe(TComponent* prOwner, TTipoDocumentoXML prTipo = tdNFSe, bool prPulvoKVT = false, bool prTrovo = false,
                  bool prChamarTreeview = true, int prTipoProcesso = 0);
  ~TImportacaoNFSe() override;
  static TImportacaoNFSe* CreateImportacao(TComponent* prOwner, TTipoDocumentoXML prTipo, bool prPulvoKVT, bool prTrovo,
                                           bool prChamarTreeview, int prTipoProcesso) {
    return new TImportacaoNFSe(prOwner, prTipo, prPulvoKVT, prTrovo, prChamarTreeview, prTipoProcesso);
  }

  // The facade's hook before the run: SetDadosTela(true), then the run's files and kind. The files'
  // names go to the run's list (FListaArquivos) and come back to FDiretorioArquivos when the run is
  // read back (GetDadosEspecificos; after a run that raised, when the facade runs again): a run of
  // thousands of files keeps no second list of their names.
  void SetDadosEspecificos() override;
  void GetDadosEspecificos() override;
  // The ISS code of the company's city and the options handed to the dispatcher. With
  // prBuscaTipoISS, missing service defaults raise EInformativo.
  void SetDadosTela(bool prBuscaTipoISS);
  // Company, period and owner handed to the dispatcher.
  void SetDadosTelaNFSe();
  // The financial module's run: files, company, series, participant, species.
  void IniciaProcessoFinanceiro(const std::vector<std::string>& prListArquivos, int prCodEmp, const std::string& prSerie,
                                int prParticipante, const std::string& prEspecie);
  // The financial run with the front end's own options.
  void Confirma();
  void SetOrigem(TOrigemArqParceiros prOrigem) { FOrigem = prOrigem; }

  // The period of the run (the front end's own edits: the facade has none).
  void SetDataIni(TDateTime prData);
  void SetDataFim(TDateTime prData);
  TDateTime GetDataIni() const;
  TDateTime GetDataFim() const;
  // The run's findings: the caller's list (not owned), else the front end's own.
  void SetInconsistencias(TInconsistencias_KVT* prLista);
  TInconsistencias_KVT* GetInconsistencias() const { return FInconsistencias; }

  TImportacaoNFSePadraoDBMgr* GetDispatcher() const { return FImportacaoNFSe; }
  int GetTipoISSEscolhido() const { return FTipoISS; }

  // The option controls (owned by the frame).
  TEdit* FSERIE = nullptr;
  TEdit_Codigo_Search_KVT* FCodTer = nullptr;
  TComboBox* FPagamento = nullptr;
  TEdit* FEspecie = nullptr;
  TComboBox* FTipoLan = nullptr;
  TEdit_Codigo_Search_KVT* FEditCodProdDefault = nullptr;
  TRadioGroup_Padrao_KVT* FDtEmissaoPela = nullptr;
  TComboBox* FTpLanSP = nullptr;
  TComboBox* FIndicadorISSSer = nullptr;
  TCheckBox* FDataVazia = nullptr;
  TRadioGroup_Padrao_KVT* FNumNFTSDoc = nullptr;
  TRadioGroup_Padrao_KVT* FBuscarNumDoc = nullptr;
  TRadioGroup_Padrao_KVT* FDataExecucaoSer = nullptr;

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  void CriaControles();

  TFrame* FFrame = nullptr;  // owned
  TImportacaoNFSePadraoDBMgr* FImportacaoNFSe = nullptr;
  TEditData* _DataIni = nullptr;  // owned
  TEditData* _DataFim = nullptr;  // owned
  TInconsistencias_KVT* _Inconsistencia_KVT = nullptr;  // owned, when the caller gives none
  TInconsistencias_KVT* FInconsistencias = nullptr;
  TSQLMGR* FAcoesInco = nullptr;  // owned: the company's service defaults
  TSQLMGR* FDaoTipoISS = nullptr;  // owned: the city link
  int FTipoISS = 0;
  TImportacaoTransferencias* FImportacaoNotasCliente = nullptr;  // owned, made by the financial run
  bool FImportandoNotasCliente = false;
  TOrigemArqParceiros FOrigem = toapNenhum;
  TListaArquivosNFSe FListaArquivos;
  bool FNomesNaLista = false;  // FListaArquivos holds the names of FDiretorioArquivos
  // The names lent to the run's list back in FDiretorioArquivos.
  void DevolveNomes();
};

// The manager of one provider layout: its parser is the class of the layout's name.
class TImportacaoNFSeAutomaticoDBMgr : public TImportacaoNFSeMGR {
  KVT_CLASS(TImportacaoNFSeAutomaticoDBMgr, TImportacaoNFSeMGR)

public:
  using TImportacaoNFSeMGR::TImportacaoNFSeMGR;
  // The parser "TObjNFSEImport_" + the layout's name without "tnfse_" (exact case), created with
  // prOwner when registered; none otherwise.
  static TImportacaoNFSeAutomaticoDBMgr* CreateMgr(TComponent* prOwner, TNFSeProvedores prLayoutISS);
  // The class name of a layout's parser as this manager builds it.
  static std::string NomeClasseParser(TNFSeProvedores prLayoutISS);
  // Every file is accepted: the parser checks it.
  void ValidaArquivo(const std::string& prArquivo) override;
};

}  // namespace escrita
