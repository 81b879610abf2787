#pragma once
// TImportacaoNFSeBlumenauDBMgr: the manager of the Blumenau layout (ISS layout code 9), read by the
// manager itself: the fixed-width text file of service notes (a header of type "1", one line of
// type "2" per note, a trailer) and the single-note XML of the related layout, read by text search
// in its only line. Each accepted note becomes one import record written through the base's layout
// road. A separated file (";" in its first line) is refused: this layout has no reader for it.

#include <string>
#include <vector>

#include "import/nfse/uImportacaoNFSeMGR.h"

namespace escrita {

class TComboBox;
class TRadioGroup_Padrao_KVT;
class TEdit_Codigo_Search_KVT;

enum TTipoDataEmissao : int { tdeNFSe, tdeRPS };

class TImportacaoNFSeBlumenauDBMgr : public TImportacaoNFSeMGR {
  KVT_CLASS(TImportacaoNFSeBlumenauDBMgr, TImportacaoNFSeMGR)

public:
  using TImportacaoNFSeMGR::TImportacaoNFSeMGR;
  static TImportacaoNFSeBlumenauDBMgr* CreateMgr(TComponent* prOwner) {
    return CriaDAO<TImportacaoNFSeBlumenauDBMgr>(prOwner);
  }

  bool Inicializa() override;
  void SetComboCondPgto(TComboBox* prCombo) { FComboCondPgto = prCombo; }
  void SetDataEmissao(TTipoDataEmissao prValor) { FDataEmissao = prValor; }
  void SetParticipanteTela(TEdit_Codigo_Search_KVT* prEdit) { SetTerceiroTela(prEdit); }
  void SetDataVazia(bool prValor) { FDataVazia = prValor; }
  void SetDtEmissaoCompetencia(TRadioGroup_Padrao_KVT* prGrupo) { FDtEmissaoCompetencia = prGrupo; }
  void SetNumNFTSDoc(TRadioGroup_Padrao_KVT* prGrupo) { FNumNFTSDoc = prGrupo; }
  void SetCadPartExtNFSeSP(bool prValor) { FCadPartExtNFSeSP = prValor; }
  bool GetArqXML() const { return FArqXML; }

  // The text between the tags of each name of the path in turn, in the XML line; empty when one
  // is missing.
  static std::string GetValorStrXML(const std::string& prLinha, const std::vector<std::string>& prCaminho,
                                    bool prCaptura = false);
  // "00107" -> "01.07", "1401" -> "14.01"; a code that is not all digits unchanged.
  static std::string GetConfigAtividade(const std::string& prCodigo);

protected:
  void ValidaArquivo(const std::string& prArquivo) override;
  void GetDadosTXT() override;
  std::string GetTipoNF(const std::string& prTipo) override { return prTipo; }
  void CriaDAONodosISS() override;

private:
  void PreencheCDSArqXML(const std::string& l, const std::string& prData);
  void PreencheCDSTexto(const std::string& l, const std::string& prData);
  int ItemDtEmissao() const;

  bool FArqXML = false;
  bool FDataVazia = false;
  int FCODIBGEEmp = 0;
  TTipoDataEmissao FDataEmissao = tdeNFSe;
  TComboBox* FComboCondPgto = nullptr;                   // handed
  TRadioGroup_Padrao_KVT* FDtEmissaoCompetencia = nullptr;  // handed
  TRadioGroup_Padrao_KVT* FNumNFTSDoc = nullptr;            // handed
  bool FCadPartExtNFSeSP = false;
};

}  // namespace escrita
