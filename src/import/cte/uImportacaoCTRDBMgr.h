#pragma once
// TImportacaoCTRMGR: the freight-bill (CTR) file of a company: one comma-separated bill per line,
// turned into the transport complements of an exit already stored (models 8, 57, 67), matched by
// date, numbers, series and species: the road-cargo complement (D130), the transported cargo
// (D160) and the fiscal document carried (D162). Only lines of the period count. A line that
// cannot be read whole (fewer than 37 fields, a date or a value that is not one) or that matches
// no exit gives one inconsistency naming the line and stages nothing. The rows go to the review
// "TfrImportacaoCTRTreeView"; its confirmation (GravaRevisao) writes them in one transaction.

#include <string>
#include <vector>

#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Importacao_Empresa_DataIniFim_MGR.h"

namespace escrita {

class TOKA_EMP_TD130COMPLCONMGR;
class TOKA_EMP_TD160CARGATRANSMGR;
class TOKA_EMP_TD162DOCFISMGR;

class TImportacaoCTRMGR : public TImportacao_Empresa_DataIniFim_MGR {
  KVT_CLASS(TImportacaoCTRMGR, TImportacao_Empresa_DataIniFim_MGR)

public:
  explicit TImportacaoCTRMGR(TComponent* prOwner);
  ~TImportacaoCTRMGR() override;
  static TImportacaoCTRMGR* CreateMgr(TComponent* prOwner);

  static constexpr int cQtdCampos = 37;

  bool Inicializa() override;
  void Execute() override;
  void CriaDAONodos() override;
  void ChamaProcessoTreeView() override;
  void SetSqlAuxiliares();
  // Stages the rows of one line (numbered from 1); false when the line was skipped or refused.
  bool SetDados(const std::string& prLinha, int prNumero);

  TOKA_EMP_TD130COMPLCONMGR* GetDAO_D130() const { return FDAO_D130; }
  TOKA_EMP_TD160CARGATRANSMGR* GetDAO_D160() const { return FDAO_D160; }

  // The confirmation of the review: every row of the managers (with their children) written in one
  // transaction; on failure nothing is written and prErro holds the database's text.
  static bool GravaRevisao(const std::vector<TComponent*>& prListaDAO, std::string& prErro);

private:
  // A line read whole, before anything is staged.
  struct TLinhaCTR;
  bool LeLinha(int prNumero, TLinhaCTR& prLinha);
  void SetDadosD130(const TLinhaCTR& prLinha);
  void SetDadosD160(const TLinhaCTR& prLinha);
  void SetDadosD162(const TLinhaCTR& prLinha);
  // The participant of a CNPJ/CPF (any punctuation) or, for any other text, of a nickname: its code
  // and city (0 when not found).
  std::pair<int, int> Participante(const std::string& prTexto);
  void Recusa(int prNumero, const std::string& prMotivo);

  TOKA_EMP_TD130COMPLCONMGR* FDAO_D130 = nullptr;
  TOKA_EMP_TD160CARGATRANSMGR* FDAO_D160 = nullptr;
  TSQLMGR* FLancamentoSaidaDAO = nullptr;
  TSQLMGR* FTerceiroDAO = nullptr;
  TSQLMGR* FUF_DAO = nullptr;
  TSQLMGR* FDOCFIS_DAO = nullptr;
  TSQLMGR* FTIPOTRAN_DAO = nullptr;
  int FChaveLan = 0;
  int wSeq = 1;
};

// The host's review of the CTR import without a screen (command line, scheduler): the handler of
// "TfrImportacaoCTRTreeView" that confirms the managers it is handed (GravaRevisao). A failed
// confirmation adds "Importação não confirmada: " and the database's text to prLinhas and raises
// (nothing was stored).
TManipuladorTela ManipuladorRevisaoCTRSemTela(std::vector<std::string>* prLinhas);

}  // namespace escrita
