#pragma once
// The GISS Online declaration: one fixed-width text file per company and month, a line per service
// document issued ("C") or received ("T"), from the rows of OKA_SP_EXP_GISSONLINE. A few cities write
// the activity code, or the service received from abroad, in their own way.

#include <map>
#include <memory>
#include <string>

#include "export/iss/uExportacoesMunicipaisDBMGR.h"

namespace escrita {

class TCidadeMGR;

class TExportacaoGISSONLINEMGR : public TExportacoesMunicipaisDBMGR {
  KVT_CLASS(TExportacaoGISSONLINEMGR, TExportacoesMunicipaisDBMGR)

public:
  using TExportacoesMunicipaisDBMGR::TExportacoesMunicipaisDBMGR;
  ~TExportacaoGISSONLINEMGR() override;

  // ("dmKVTConsulta", "tbTEmpresas", "TEMPRESAS"); the procedure's rows are opened in the manager.
  static TExportacaoGISSONLINEMGR* CreateMgr(TComponent* prOwner);

  void Exportar(TObjExpMunicipal& prObj) override;

  // The line of the current row by its BDTIPOREG (empty for a kind without a line). A negative amount
  // leaves prRecusa with the document and the field.
  std::string GetRegistroExportacao(std::string& prRecusa);
  // The ten-character activity code for the company's city.
  std::string GetFormataAtividade(int prCodCid, const std::string& prCodMunAtv);
  bool GetCidadeBertioga(int prCodCid) { return CidadeChamada(prCodCid, "BERTIOGA"); }
  bool GetCidadeContagem(int prCodCid) { return CidadeChamada(prCodCid, "CONTAGEM"); }
  bool GetCidadeSantoAndre(int prCodCid) { return CidadeChamada(prCodCid, "SANTO ANDRE"); }
  bool GetCidadeSantos(int prCodCid) { return CidadeChamada(prCodCid, "SANTOS"); }
  bool GetCidadeSaoBernardoDoCampo(int prCodCid) { return CidadeChamada(prCodCid, "SAO BERNARDO DO CAMPO"); }
  bool GetCidadeSaoCaetanoDoSul(int prCodCid) { return CidadeChamada(prCodCid, "SAO CAETANO DO SUL"); }
  bool GetCidadeSaoJoseDosCampos(int prCodCid) { return CidadeChamada(prCodCid, "SAO JOSE DOS CAMPOS"); }
  bool GetCidadeSuzano(int prCodCid) { return CidadeChamada(prCodCid, "SUZANO"); }
  // The rightmost prTam characters of prText, filled on the left with prPreenche.
  static std::string TrataCampo(const std::string& prText, int prTam, char prPreenche);

private:
  bool CidadeChamada(int prCodCid, const char* prNome);
  std::string Valor(const char* prCampo, std::string& prRecusa);
  std::string Cabeca(bool prEmitido, std::string& prRecusa);
  std::string Participante(bool prRecebido);

  std::unique_ptr<TCidadeMGR> FDAOCidade;  // owned while Exportar runs
  std::map<int, std::string> FNomesCidades;  // the names looked up in the run, by city code
};

}  // namespace escrita
