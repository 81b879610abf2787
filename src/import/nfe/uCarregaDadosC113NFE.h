#pragma once
// Completes the C113 rows of the notes an NF-e import referred to by key, from each key's portal
// page: model, date, series, number, who issued it and the operation, and the participant.

#include "import/nfe/uCarregaDadosOutrasInfoNFEPadrao.h"

namespace escrita {

class TImportacaoC113Ent;
class TImportacaoC113Sai;

class TCarregaDadosC113NFE : public TCarregaDadosOutrasInfoNFEPadrao {
public:
  using TCarregaDadosOutrasInfoNFEPadrao::TCarregaDadosOutrasInfoNFEPadrao;
  // The writers of the entries' and the exits' C113 rows (borrowed).
  void SetImportacaoC113(TImportacaoC113Ent* prEnt, TImportacaoC113Sai* prSai) {
    FC113Ent = prEnt;
    FC113Sai = prSai;
  }
  // The participant the exits' rows take (code above 0, CNPJ, name), as the participant importer
  // holds it.
  void SetParticipanteSaida(int prCodTer, const std::string& prCNPJ, const std::string& prNome) {
    FCodTerSai = prCodTer;
    FCNPJTerSai = prCNPJ;
    FNomeTerSai = prNome;
  }

protected:
  void CarregaDados(bool prIsSped) override;
  void CheckWrite() override;
  void SetDadosC113() override;
  void SetDadosC113Ent();
  void SetDadosC113Sai();

private:
  // The values every side writes (algorithm of the row), on the writer's row.
  void Preenche(TImportacaoC113Padrao& w);

  TImportacaoC113Ent* FC113Ent = nullptr;
  TImportacaoC113Sai* FC113Sai = nullptr;
  int FCodTerSai = -1;
  std::string FCNPJTerSai, FNomeTerSai;
};

}  // namespace escrita
