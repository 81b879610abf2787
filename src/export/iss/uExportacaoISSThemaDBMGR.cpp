#include "export/iss/uExportacaoISSThemaDBMGR.h"

#include <vector>

#include "export/iss/uCamposISS.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/DateTime_KVT.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uExportacaoISSThemaDBMGR_ {
const char* const cNomeThema = "THEMA";
const char* const cNomeMontenegro = "ISS - Montenegro";
std::string Q(const std::string& s) { return iss::AspasXml(s); }
std::string DataThema(TField& f) { return f.IsNull() ? std::string() : FormatDateTime("dd/mm/yyyy", f.AsDateTime()); }
std::string Texto(const std::vector<std::string>& w) {
  std::string t;
  for (const std::string& l : w) t += l + "\n";
  return t;
}
}  // namespace uExportacaoISSThemaDBMGR_
using namespace uExportacaoISSThemaDBMGR_;

TExportacaoThemaMGR* TExportacaoThemaMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoThemaMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

TExportacaoISSMontenegroMGR* TExportacaoISSMontenegroMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoISSMontenegroMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

std::string TExportacaoThemaMGR::Centavos(const char* prCampo) {
  const Currency v = FN(prCampo).AsCurrency();
  GetCentavos(prCampo, 1);
  return iss::Digitos(FormatFloat("#0.00", v < Currency() ? -v : v));
}

std::string TExportacaoThemaMGR::GetDataInformacao() const {
  return FormatDateTime("dd/mm/yyyy", TDateTime_KVT::GetDataUltimoDia(StrToIntDef(FRefAtu, 0)));
}

std::string TExportacaoThemaMGR::setSQL() {
  std::vector<std::string> w;
  w.push_back("select serv.BDDATAEMISSAO, serv.bdnumdocini, serv.bdserie, serv.bdtiplan, itens.bdvlrissser, terc.bdcgcter, "
              "atv.bdcodmunatvm, atv.bddescatvm, natop.bdcodnatopser, itens.bdvlrcontab, itens.bdbcissser, "
              "itens.bdaliqredissser, ret.bdissret, DOC.BDCODDOCEXP, itens.BDALIQREDBCISSSER, "
              "(itens.bdvlrcontab * (Coalesce(itens.BDALIQREDBCISSSER,0)) / 100) BDVLRREDISSSER from (");
  GetSubSelectMovSer(w, FEmpAtu, IntToStr(GetTipoLancIndex()), "", "", false, false, false);
  w.push_back(") serv left join OKA_EMP_TMOVSERITENS itens on itens.bdcodemp = serv.bdcodemp and itens.bdchave = serv.bdchave "
              "left join TATVMUNICIPAL atv on atv.bdcodatvm = itens.bdcodatvm "
              "left join OKA_BASE_TNATOPSER natop on natop.bdordemnatopser = itens.bdordemnatopser "
              "left join OKA_EMP_TMOVSERRET ret on ret.bdcodemp = serv.bdcodemp and ret.bdchave = serv.bdchave "
              "left join OKA_EMP_TMOVSERTHEMA THEMA on THEMA.BDCODEMP = serv.bdcodemp and THEMA.BDCHAVE = serv.bdchave "
              "left join OKA_BASE_TTABTIPODOCTHEMA DOC on DOC.BDCODDOC = THEMA.BDCODDOC "
              "left join TTERCEIRO terc on terc.bdcodter = serv.bdcodter "
              "left join TCIDADE CID on CID.BDCODCID = terc.bdcodcid ");
  // Only the participants of Gaspar are left out: an entry whose participant has no city stays.
  if (FNaoExpParticipantesGaspar)
    w.push_back(" where not (coalesce(upper(CID.BDNOMCID), '') = 'GASPAR' and coalesce(CID.BDCODUF, 0) = 24) ");
  w.push_back(" order by serv.bdcodemp, serv.bdtiplan, serv.bdchave, itens.bdordem ");
  return Texto(w);
}

std::string TExportacaoThemaMGR::setInfoRetencao() {
  return "<info_retencao data_informacao = " + Q(GetDataInformacao()) + " exercicio = " + Q(FRefAtu.substr(0, 4)) +
         " mes = " + Q(FRefAtu.substr(4, 2)) + " observacao = \"\" aplicacao = \"N\">";
}

std::string TExportacaoThemaMGR::setNotaRetencao() {
  const std::string wModelo = Trim(FN("BDCODDOCEXP").AsString());
  return "<nota_retencao  data_emissao = " + Q(DataThema(FN("BDDATAEMISSAO"))) + " modelo = " +
         Q(wModelo.empty() ? std::string("01") : wModelo) + " numero = " + Q(iss::Inicio(Trim(FN("BDNUMDOCINI").AsString()), 10)) +
         " serie = " + Q(FN("BDSERIE").AsString()) + " cpfcnpf_prestador = " +
         Q(TString_KVT::GetTiraTodosSinais(FN("BDCGCTER").AsString())) + " atividade_desenvolvida = " +
         Q(iss::Digitos(FN("BDCODMUNATVM").AsString())) + " descricao_atividade = " +
         Q(iss::Inicio(FN("BDDESCATVM").AsString(), 200)) + " numero_servico = " + Q(FN("BDCODNATOPSER").AsString()) +
         " valor_bruto = " + Q(Centavos("BDVLRCONTAB")) + " valor_deducao = " + Q(Centavos("BDVLRREDISSSER")) +
         " valor_tributavel = " + Q(Centavos("BDBCISSSER")) + " aliquota = " + Q(Centavos("BDALIQREDISSSER")) +
         " valor_retido = " + Q(Centavos("BDISSRET")) + " > </nota_retencao>";
}

void TExportacaoThemaMGR::Exportar(TObjExpMunicipal& prObj) {
  TExportacoesMunicipaisDBMGR::Exportar(prObj);
  FNaoExpParticipantesGaspar = GetCheckMarcado(prObj.FckNaoExpParticipantesGaspar);
  LoopPadrao(
      cNomeThema,
      [&] {
        GetArquivoExp().Clear();
        SetExpRegistro(true);
        CommandText(setSQL());
        First();
        if (IsEmpty()) return true;
        TStringListWriter& a = GetArquivoExp();
        a.Add("<declaracao retificadora = \"\" >");
        a.Add("<retencao cpfcnpj = " + Q(TString_KVT::GetTiraTodosSinais(GetDaoEmpresa()->FN("BDCNPJEMP").AsString())) + ">");
        a.Add(setInfoRetencao());
        for (First(); !Eof(); Next()) a.Add(setNotaRetencao());
        a.Add("      </info_retencao>");
        a.Add("   </retencao>");
        a.Add("</declaracao>");
        return true;
      },
      false, [&] { return GetNomeArquivo("THEMA_", "xml", false); });
}

// ---- Montenegro

std::string TExportacaoISSMontenegroMGR::setSQLMontenegro() {
  std::vector<std::string> w;
  w.push_back("select serv.BDDATAEMISSAO, serv.bdnumdocini, serv.bdserie, serv.bdsubserie, itens.bdvlrissser, terc.bdcgcter, "
              "atv.bdcodmunatvm, atv.bddescatvm, natop.bdcodnatopser, itens.bdvlrcontab, itens.bdbcissser, "
              "itens.bdaliqredissser, ret.bdissret, DOC.BDCODDOCEXP, serv.BDTIPLAN, TPNF.BDCODTPNFEXP, "
              "(coalesce(itens.bdvlrcontab, 0) - coalesce(itens.bdbcissser, 0)) BDVLRDEDUCAO from (");
  GetSubSelectMovSer(w, FEmpAtu, IntToStr(GetTipoLancIndex()), "", "", false, false, false);
  w.push_back(") serv left join TTERCEIRO terc on terc.bdcodter = serv.bdcodter "
              "left join OKA_EMP_TMOVSERITENS itens on itens.bdcodemp = serv.bdcodemp and itens.bdchave = serv.bdchave "
              "left join TATVMUNICIPAL atv on atv.bdcodatvm = itens.bdcodatvm "
              "left join OKA_BASE_TNATOPSER natop on natop.bdordemnatopser = itens.bdordemnatopser "
              "left join OKA_EMP_TMOVSERRET ret on ret.bdcodemp = serv.bdcodemp and ret.bdchave = serv.bdchave "
              "left join OKA_EMP_TMOVSERTHEMA THEMA on THEMA.BDCODEMP = serv.bdcodemp and THEMA.BDCHAVE = serv.bdchave "
              "left join OKA_BASE_TTABTIPODOCTHEMA DOC on DOC.BDCODDOC = THEMA.BDCODDOC "
              "left join OKA_BASE_TTABTPNF TPNF on TPNF.BDCODTPNF = serv.BDCODTPNF "
              " order by serv.bdcodemp, serv.bdtiplan, atv.bdcodmunatvm, itens.bdaliqredissser, serv.bdchave, itens.bdordem ");
  return Texto(w);
}

std::string TExportacaoISSMontenegroMGR::setInfoRetencao(int prTipLan, const std::string& prAtividade, Currency prAliquota,
                                                         Currency prBaseCalculo) {
  if (prTipLan == 1) return TExportacaoThemaMGR::setInfoRetencao();
  if (prBaseCalculo < Currency()) GetCentavos(prBaseCalculo, "basecalculo", "", 1);
  auto C = [](Currency v) { return iss::Digitos(FormatFloat("#0.00", v < Currency() ? -v : v)); };
  return "<informacao  exercicio = " + Q(FRefAtu.substr(0, 4)) + " mes = " + Q(FRefAtu.substr(4, 2)) +
         " atividade_desenvolvida = " + Q(iss::Digitos(prAtividade)) + " aliquota = " + Q(C(prAliquota)) +
         " basecalculo = " + Q(C(prBaseCalculo)) + " observacao = \"\">";
}

std::string TExportacaoISSMontenegroMGR::setNotaRetencao(int prTipLan) {
  const std::string wModelo = Trim(FN("BDCODDOCEXP").AsString());
  const std::string m = Q(wModelo.empty() ? std::string("01") : wModelo);
  const std::string wNumero = Q(iss::Inicio(Trim(FN("BDNUMDOCINI").AsString()), 10));
  const std::string wDoc = Q(TString_KVT::GetTiraTodosSinais(FN("BDCGCTER").AsString()));
  if (prTipLan == 0)
    return "<nota  data_emissao = " + Q(DataThema(FN("BDDATAEMISSAO"))) + " numero = " + wNumero + " serie = " +
           Q(FN("BDSERIE").AsString()) + " subserie = " + Q(FN("BDSUBSERIE").AsString()) + " valor_tributavel = " +
           Q(Centavos("BDBCISSSER")) + " situacao=" + Q(FN("BDCODTPNFEXP").AsString()) + " valor_bruto = " +
           Q(Centavos("BDVLRCONTAB")) + " valor_deducao = " + Q(Centavos("BDVLRDEDUCAO")) + " modelo = " + m +
           " cpfcnpj_tomador = " + wDoc + " numero_servico = " + Q(FN("BDCODNATOPSER").AsString()) + " > </nota>";
  return "<nota_retencao  data_emissao = " + Q(DataThema(FN("BDDATAEMISSAO"))) + " modelo = " + m + " numero = " + wNumero +
         " serie = " + Q(FN("BDSERIE").AsString()) + " cpfcnpf_prestador = " + wDoc + " atividade_desenvolvida = " +
         Q(iss::PreencheEsquerda(iss::Digitos(FN("BDCODMUNATVM").AsString()), 5, '0')) + " descricao_atividade = " +
         Q(iss::Inicio(FN("BDDESCATVM").AsString(), 200)) + " numero_servico = " + Q(FN("BDCODNATOPSER").AsString()) +
         " valor_bruto = " + Q(Centavos("BDVLRCONTAB")) + " valor_deducao = " + Q(Centavos("BDVLRDEDUCAO")) +
         " valor_tributavel = " + Q(Centavos("BDBCISSSER")) + " aliquota = " + Q(Centavos("BDALIQREDISSSER")) +
         " valor_retido = " + Q(Centavos("BDVLRISSSER")) + " > </nota_retencao>";
}

void TExportacaoISSMontenegroMGR::Exportar(TObjExpMunicipal& prObj) {
  TExportacoesMunicipaisDBMGR::Exportar(prObj);
  LoopPadrao(
      cNomeMontenegro,
      [&] {
        GetArquivoExp().Clear();
        SetExpRegistro(true);
        CommandText(setSQLMontenegro());
        const std::string wCnpj = Q(TString_KVT::GetTiraTodosSinais(GetDaoEmpresa()->FN("BDCNPJEMP").AsString()));
        // The files of the item, by direction, saved together once every line is written.
        std::vector<std::pair<std::string, std::vector<std::string>>> wArquivos;
        for (First(); !Eof();) {
          const int wTipo = FN("BDTIPLAN").AsInteger();
          std::vector<std::string> l{"<declaracao>"};
          if (wTipo == 0) {
            l.push_back("<empresa nome=" + Q(GetDaoEmpresa()->FN("BDNOMEMP").AsString()) + " inscricao=" +
                        Q(GetDaoEmpresa()->FN("BDIMEMP").AsString()) + " cpfcnpj=" + wCnpj + ">");
            while (!Eof() && FN("BDTIPLAN").AsInteger() == wTipo) {
              const std::string wAtv = FN("BDCODMUNATVM").AsString();
              const Currency wAliq = FN("BDALIQREDISSSER").AsCurrency();
              std::vector<std::string> wNotas;
              Currency wBase;
              while (!Eof() && FN("BDTIPLAN").AsInteger() == wTipo && FN("BDCODMUNATVM").AsString() == wAtv &&
                     FN("BDALIQREDISSSER").AsCurrency() == wAliq) {
                wNotas.push_back(setNotaRetencao(0));
                wBase += FN("BDBCISSSER").AsCurrency();
                Next();
              }
              l.push_back(setInfoRetencao(0, wAtv, wAliq, wBase));
              l.insert(l.end(), wNotas.begin(), wNotas.end());
              l.push_back("      </informacao>");
            }
            l.push_back("   </empresa>");
          } else {
            l.push_back("<retencao cpfcnpj = " + wCnpj + ">");
            l.push_back(setInfoRetencao(1, "", Currency(), Currency()));
            for (; !Eof() && FN("BDTIPLAN").AsInteger() == wTipo; Next()) l.push_back(setNotaRetencao(1));
            l.push_back("      </info_retencao>");
            l.push_back("   </retencao>");
          }
          l.push_back("</declaracao>");
          wArquivos.emplace_back(wTipo == 0 ? "ISSMONTENEGRO_EMITIDO" : "ISSMONTENEGRO_RECEBIDO", std::move(l));
        }
        if (!FRecusaValor.empty()) return false;
        for (const auto& [n, l] : wArquivos) {
          GetArquivoExp().Clear();
          for (const std::string& x : l) GetArquivoExp().Add(x);
          GravaArquivoExp(GetNomeArquivo(n, "xml", false));
        }
        return true;
      });
}

}  // namespace escrita
