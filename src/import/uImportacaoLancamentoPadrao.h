#pragma once
// Base of the writers of imported entry headers: the layout company and participant, the choice of
// editing an existing row or appending one (with a provisional key of the import), the company and
// participant columns, and the company's import switches. Also the list of header data of automatic
// installments the writers fill.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/kvt/RegistrosParcelamento.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

// The entries of an import for automatic installments, one per (company, key). The list keeps its
// own copy of what AddLancamento receives.
class TStringListImportacao {
public:
  // Adds a copy of the record; an entry already listed takes the sum of its value and withheld taxes.
  void AddLancamento(const TDadosCabecalhoSLImportacao& prDados);
  int Count() const { return static_cast<int>(FItens.size()); }
  const TDadosCabecalhoSLImportacao& Items(int prIndex) const { return FItens.at(static_cast<size_t>(prIndex)); }
  // The listed entry of (company, key), nullptr when none.
  const TDadosCabecalhoSLImportacao* Find(int prCodEmp, int prChave) const;
  void Clear();

private:
  // Keyed by the pair (company, key): the digits of both written one after the other would make
  // company 1 key 23 and company 12 key 3 one entry.
  std::vector<TDadosCabecalhoSLImportacao> FItens;
  std::map<std::pair<int, int>, size_t> FIndice;
};

// The company's switches read by the writers ("TRUE" text columns of TEMPRESAS).
struct TEmpresaImportacao {
  int CodEmp = -1;
  bool LANCAPARCELAAUTO = false;
  bool RETPARCSLL = false, RETPARISSQN = false, RETPARIRRF = false, RETPARCOFINS = false, RETPARPIS = false;
  bool NAOVALIDACONTRATO = false;
};

class TImportacaoLancamentoPadrao : public TComponent {
  KVT_CLASS(TImportacaoLancamentoPadrao, TComponent)

public:
  explicit TImportacaoLancamentoPadrao(TComponent* prOwner);
  ~TImportacaoLancamentoPadrao() override;

  // Resets the base layout values to "not given" (integers -1, texts "#").
  virtual void InicializaVariaveis();
  // Whether the layout's entry exists among the written manager's rows (then it is current).
  virtual bool ExisteRegistro();
  // Resolves the participant (the code given, else the registered participant of the CNPJ), edits
  // the existing entry (prEditar and ExisteRegistro) or appends one under the next provisional key,
  // writes company, participant and the participant's file columns; the row stays in edit or insert
  // state. prSegundaPassada is kept for the writers.
  virtual void SetRegistro(bool prSegundaPassada, bool prEditar);

  // The manager being written (handed, not owned).
  void SetDAOLancPadrao(TDAOFactory* prDAO) { FDAOLancPadrao = prDAO; }
  TDAOFactory* GetDAOLancPadrao() const { return FDAOLancPadrao; }

  void SetCODEMP_Lay(int v) { FCodEmpLay = v; }
  int GetCODEMP_Lay() const { return FCodEmpLay; }
  void SetCODTER_Lay(int v) { FCodTerLay = v; }
  int GetCODTER_Lay() const { return FCodTerLay; }
  void SetCNPJ_Lay(const std::string& v) { FCNPJLay = v; }
  const std::string& GetCNPJ_Lay() const { return FCNPJLay; }
  void SetNOMETER_Lay(const std::string& v) { FNomeTerLay = v; }
  void SetAPELIDOTER_Lay(const std::string& v) { FApelidoTerLay = v; }
  void SetSIGLAUFTER_Lay(const std::string& v) { FSiglaUFTerLay = v; }
  void SetALTCODTER_Lay(int v) { FAltCodTerLay = v; }
  // The participant the last SetRegistro resolved (-1: none).
  int GetCodTerResolvido() const { return FCodTerResolvido; }

  // The company record of the layout company (read from TEMPRESAS when the company changes).
  const TEmpresaImportacao& GetDadosEmpresa();
  void SetDadosEmpresa(const TEmpresaImportacao& prDados) { FEmpresa = prDados; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

  int FCodEmpLay = -1;
  int FCodTerLay = -1;
  int FAltCodTerLay = -1;
  std::string FCNPJLay = "#";
  std::string FNomeTerLay = "#";
  std::string FApelidoTerLay = "#";
  std::string FSiglaUFTerLay = "#";
  int FCodTerResolvido = -1;
  int FChaveSeq = 0;
  TDAOFactory* FDAOLancPadrao = nullptr;
  TEmpresaImportacao FEmpresa;

private:
  int ParticipantePorCNPJ(const std::string& prCNPJ);
  std::map<std::string, int> FParticipantesCNPJ;
  bool FParticipantesCarregados = false;
};

}  // namespace escrita
