#pragma once
// OKA_EMP_TMOVSERTHEMA: the document type of the Thema layout of a service entry (a code of
// OKA_BASE_TTABTIPODOCTHEMA, may be null), read by the municipal ISS export; its screen and review
// grid.

#include <string>

#include "entries/taxdata/iss/uDadosMovSerISSPadrao.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;

class TOKA_EMP_TMOVSERTHEMA : public TDadosMovSerISSPadraoDBMgr {
  KVT_CLASS(TOKA_EMP_TMOVSERTHEMA, TDadosMovSerISSPadraoDBMgr)

public:
  KVT_CONSTRUTOR_TABELA(TDadosMovSerISSPadraoDBMgr)
  // Null empties the column; a null column reads as 0.
  void SetCODDOC(const Variant& prValor);
  int GetCODDOC();

protected:
  Variant FCODDOC;
};

class TOKA_EMP_TMOVSERTHEMAMGR : public TOKA_EMP_TMOVSERTHEMA {
  KVT_CLASS(TOKA_EMP_TMOVSERTHEMAMGR, TOKA_EMP_TMOVSERTHEMA)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSERTHEMA)
  ~TOKA_EMP_TMOVSERTHEMAMGR() override;
  // "tbOKA_EMP_TMOVSERTHEMA": read-only without prCad; with prCad the editing data module, in
  // import post mode with prIntegracao (fields container "fcMOVSERTHEMAISS"), else kept in memory.
  static TOKA_EMP_TMOVSERTHEMAMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);

  bool Inicializa() override;
  // Company and entry key from the screen's edits, then BDCODDOC the edit's code (null when empty).
  void SetDados() override;
  // A stored type above 0 into the edit, which then shows its description.
  void CarregarDados() override;
  void Show(TComponent* prSender) override;  // "TfrDadosMovSerThema"
  // Review grid: a BDCODDOC above 0 shown as its file code and description (" - " without a
  // registry row); other contents unchanged.
  using TOKA_EMP_TMOVSERTHEMA::OnGridItensMostraDado;
  void OnGridItensMostraDado(const std::string& prNomeCampo, bool prEmFoco, std::string& prConteudo) override;

  void SetCodDocThema(TEdit_Codigo_Search_KVT* prEdit) { FCodDocThema = prEdit; }
  TEdit_Codigo_Search_KVT* GetCodDocThema() const { return FCodDocThema; }

private:
  TEdit_Codigo_Search_KVT* FCodDocThema = nullptr;  // the screen's, not owned
};

}  // namespace escrita
