// The register counter and the writer base of the EFD ICMS/IPI file.

#include "export/sped_fiscal/uBlocoPadrao.h"

#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

// ---- writer base

TBlocoPadrao::TBlocoPadrao(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos,
                           bool prValidarExportacao)
    : TComponent(AOwner),
      FContaReg(prContaReg),
      FGuardaCodigos(prCodigos),
      FValidarExportacao(prValidarExportacao) {}

TBlocoPadrao::~TBlocoPadrao() {
  delete FDaoTerceiros;
  FDaoTerceiros = nullptr;
}

std::string TBlocoPadrao::PrefixoEmpresa() const {
  return FDaoPrivado ? FDaoPrivado->fInconsistenciaEmpresa() : std::string();
}

void TBlocoPadrao::AddLinha(TStringListWriter& prLista, const arquivo::TRegistro& prReg,
                            std::initializer_list<arquivo::TValorCampo> prValores) {
  AddLinhaPronta(prLista, prReg.Codigo, arquivo::Linha(prReg, prValores));
}

void TBlocoPadrao::AddLinha(TStringListWriter& prLista, const arquivo::TRegistro& prReg,
                            const std::vector<arquivo::TValorCampo>& prValores) {
  AddLinhaPronta(prLista, prReg.Codigo, arquivo::Linha(prReg, prValores));
}

void TBlocoPadrao::AddLinhaPronta(TStrings& prLista, std::string_view prReg, const std::string& prLinha) {
  prLista.Add(prLinha);
  if (FContaReg) FContaReg->Soma(prReg);
}

void TBlocoPadrao::AddLinhaPronta(TStringListWriter& prLista, std::string_view prReg, const std::string& prLinha) {
  prLista.Add(prLinha);
  if (FContaReg) FContaReg->Soma(prReg);
}

// ---- field routines

std::string TBlocoPadrao::SetTiraPaip(const std::string& prStr, bool pr0450) {
  return arquivo::Texto(prStr, pr0450 ? "±" : "");
}

std::string TBlocoPadrao::fRetornaCPF_CNPJ_Branco(const std::string& prCPF_CNPJ) {
  if (!prCPF_CNPJ.empty()) {
    for (char wDigito = '0'; wDigito <= '9'; ++wDigito) {
      if (prCPF_CNPJ == std::string(prCPF_CNPJ.size(), wDigito)) return std::string();
    }
  }
  return Trim(prCPF_CNPJ);
}

std::string TBlocoPadrao::SetIEIsentaParaVazio(const std::string& prIE) {
  const std::string wIE = AnsiUpperCase(prIE);
  if (Pos("ISENTO", wIE) > 0 || Pos("ISENTA", wIE) > 0) return std::string();
  return prIE;
}

std::string TBlocoPadrao::TrataIEMT(const std::string& prIE) {
  if (Copy(prIE, 1, 2) == "00") return Copy(prIE, 3);
  return prIE;
}

std::string TBlocoPadrao::VerificaRefNumProc(const std::string& prStr) const {
  const int wRefIni = FDaoPrivado ? DateToRef(FDaoPrivado->GetDataIni()) : 0;
  if (wRefIni > 202300) return prStr;
  return Trim(Copy(prStr, 1, 15));
}

std::string TBlocoPadrao::getCodParticipanteExp(TDAOFactory& prDataSet, const std::string& prCampoCGC,
                                                const std::string& prCampoIE) {
  auto wCampo = [&prDataSet](const std::string& prNome) -> TField& {
    TField* wField = prDataSet.FindField(prNome);
    if (!wField) throw Exception("...Implementar... A consulta do participante não traz o campo " + prNome + ".");
    return *wField;
  };
  const std::string wCodTer = Trim(prDataSet.FN("bdcodter").AsString());
  std::string wCodigo;
  switch (FTipoExpCodPart) {
    case 0:
      wCodigo = wCodTer;
      break;
    case 1: {
      wCodigo = fRetornaCPF_CNPJ_Branco(Trim(TiraTodosSinais(wCampo(prCampoCGC).AsString())));
      const std::string wIE = SoNumeros(Trim(TiraTodosSinais(wCampo(prCampoIE).AsString())));
      if (!wIE.empty()) wCodigo += "_" + wIE;
      break;
    }
    case 3:
      wCodigo = Trim(prDataSet.FN("bdcodigoarquivo").AsString());
      if (FValidarExportacao && wCodigo.empty() && FInconsistencia) {
        FInconsistencia->Add_Informativo(
            "Participante com código: " + wCodTer + " - " +
                "A exportação do Sped está configurado para exportar o código do vinculo com a empresa, O "
                "preenchimento é obrigatório!",
            PrefixoEmpresa() + "Participante sem código vinculado a empresa", true);
      }
      break;
    default:
      wCodigo = fRetornaCPF_CNPJ_Branco(Trim(TiraTodosSinais(wCampo(prCampoCGC).AsString())));
      break;
  }
  if (wCodigo.empty()) wCodigo = wCodTer;
  return wCodigo;
}

// ---- lists

void TBlocoPadrao::SetStringList(TStringList& prOrigem, TStrings& prDestino, bool prSort) {
  if (prSort) prOrigem.Sort();
  for (int i = 0; i < prOrigem.Count(); ++i) prDestino.Add(prOrigem.Strings(i));
}

void TBlocoPadrao::SetStringList(const TStringListWriter& prOrigem, TStringListWriter& prDestino) {
  prDestino.AddStrings(prOrigem);
}

void TBlocoPadrao::SetStringList(TStringList& prOrigem, TStringListWriter& prDestino, bool prSort) {
  if (prSort) prOrigem.Sort();
  prDestino.Add_StringList(prOrigem);
}

}  // namespace escrita
